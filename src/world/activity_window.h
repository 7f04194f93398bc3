#pragma once
// The activity page window "活动", a scene window showing this week's
// activities from the web API host's page. 按钮_离开 or Esc leaves.

#include <QString>

#include "shell/game_screen_actions.h"
#include "shell/scene_window.h"

namespace qinglan {

struct ActivityContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  QString page;             // the activity page's address
  WebPageFactory webPages;  // none: the page is not shown
};

class ActivityWindow : public SceneWindow {
  Q_OBJECT
 public:
  static constexpr int kCloudLevel = 200;

  ActivityWindow(ActivityContext context, QWidget* owner);

  // The scene, then the page loads into 浏览框_活动.
  void open();

 private:
  ActivityContext context_;
  QWidget* panel_ = nullptr;
};

}  // namespace qinglan
