#include "world/activity_window.h"

#include <QFrame>

#include "ui/controls.h"

namespace qinglan {
namespace {

constexpr QRect kPage{40, 176, 896, 480};

}  // namespace

ActivityWindow::ActivityWindow(ActivityContext context, QWidget* owner)
    : SceneWindow(QStringLiteral("活动"), WindowId::ActivityPage, owner, context.windows, context.mainWindow),
      context_(std::move(context)) {
  panel_ = makePanel(this, QStringLiteral("分组框_活动"), kPage);
  maskToControls(*this);
}

void ActivityWindow::open() {
  enterScene(QStringLiteral("活动_背景"), kCloudLevel);
  if (context_.webPages)
    context_.webPages(panel_, QStringLiteral("浏览框_活动"), QRect(8, 8, kPage.width() - 16, kPage.height() - 16),
                      context_.page);
}

}  // namespace qinglan
