#include "shell/scene_window.h"

#include <QPushButton>
#include <QShortcut>

#include "shell/scene.h"
#include "ui/controls.h"
#include "ui/scene_layout.h"

namespace qinglan {
namespace {

// Over the game screen's function bar, which hides while a scene is open.
constexpr QRect kLeaveButton = layout::kSceneLeaveButton;

}  // namespace

SceneWindow::SceneWindow(const QString& title, WindowId id, QWidget* owner, WindowRegistry& windows, MainWindow& main)
    : Form(title, id, owner, &windows), windows_(windows), main_(main) {
  setFixedSize(kSize);
  auto* leaveButton = makeButton(this, QStringLiteral("按钮_离开"), QStringLiteral("离开"), kLeaveButton);
  connect(leaveButton, &QPushButton::clicked, this, &SceneWindow::leave);
  // Also while a control inside has the focus and keeps its keys (a web page).
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &SceneWindow::leave, Qt::WidgetWithChildrenShortcut);
}

void SceneWindow::enterScene(const QString& backdrop, int cloudLevel) {
  qinglan::enterScene(windows_, main_, backdrop, cloudLevel);
  placeOnClient();
}

void SceneWindow::leave() {
  // A window that may not close now keeps its scene too.
  if (!mayClose()) return;
  if (!sceneOnAnyClose_) closeScene(windows_, main_, this);
  close();
}

void SceneWindow::closeSceneOnAnyClose() {
  if (sceneOnAnyClose_) return;
  sceneOnAnyClose_ = true;
  connect(this, &Form::closing, this, [this] { closeScene(windows_, main_, this); });
}

}  // namespace qinglan
