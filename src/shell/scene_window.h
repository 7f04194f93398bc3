#pragma once
// A full-screen feature window over the game screen (town, service window,
// activity page …): laid at the client's corner with its own backdrop and
// clouds while the function bar hides, and left by its leave button or
// Esc, which runs the scene close. A close by anything else (an onward
// door, the sign-off) leaves the backdrop to whoever comes next. The
// window makes its own 按钮_离开.

#include <QString>

#include "ui/form.h"

namespace qinglan {

class MainWindow;

class SceneWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{1024, 768};

  SceneWindow(const QString& title, WindowId id, QWidget* owner, WindowRegistry& windows, MainWindow& main);

  // The scene: backdrop and cloud level, no function bar, the client's corner.
  void enterScene(const QString& backdrop, int cloudLevel);
  // Scene close, then the window closes; nothing while the window refuses
  // to close.
  void leave();
  // From now on every close runs the scene close, whoever asks for it (the
  // game screen's toggle, a message that ends the visit).
  void closeSceneOnAnyClose();

 protected:
  void escapePressed() override { leave(); }
  WindowRegistry& windows() const { return windows_; }
  MainWindow& mainWindow() const { return main_; }

 private:
  WindowRegistry& windows_;
  MainWindow& main_;
  bool sceneOnAnyClose_ = false;
};

}  // namespace qinglan
