#include "world/activity_window.h"

#include <QFrame>
#include <QPushButton>

#include "shell/scene.h"
#include "ui/controls.h"
#include "world/scene_layout.h"

namespace qinglan {
namespace {

constexpr QRect kPage{40, 176, 896, 480};

}  // namespace

ActivityWindow::ActivityWindow(ActivityContext context, QWidget* owner)
    : Form(QStringLiteral("活动"), WindowId::ActivityPage, owner, &context.windows), context_(std::move(context)) {
  setFixedSize(kSize);
  panel_ = makePanel(this, QStringLiteral("分组框_活动"), kPage);
  auto* leaveButton = makeButton(this, QStringLiteral("按钮_离开"), QStringLiteral("离开"), kLeaveButton);
  connect(leaveButton, &QPushButton::clicked, this, &ActivityWindow::leave);
  maskToControls(*this);
}

void ActivityWindow::open() {
  enterScene(context_.windows, context_.mainWindow, QStringLiteral("活动_背景"), kCloudLevel);
  placeOnClient();
  if (context_.webPages)
    context_.webPages(panel_, QStringLiteral("浏览框_活动"), QRect(8, 8, kPage.width() - 16, kPage.height() - 16),
                      context_.page);
}

void ActivityWindow::leave() {
  closeScene(context_.windows, context_.mainWindow);
  close();
}

}  // namespace qinglan
