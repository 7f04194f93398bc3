#pragma once
// How the game screen reaches the feature windows it opens: one callback
// per feature, filled by the program as each window lands. An empty
// callback does nothing. The game screen itself decides between opening
// and closing (toggling) by whether the window is open.

#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace qinglan {

// Opens a feature window owned by the given window (the game screen).
using WindowOpener = std::function<void(QWidget* owner)>;

struct GameScreenActions {
  WindowOpener characterSheet;  // 图片框_头像, toggled
  WindowOpener bag;             // 超级按钮_包裹, toggled
  WindowOpener cultivation;     // 超级按钮_修炼, toggled
  WindowOpener skills;          // 超级按钮_功法, toggled
  WindowOpener sect;            // 超级按钮_宗门, toggled
  WindowOpener team;            // 超级按钮_队伍, toggled
  WindowOpener residence;       // 超级按钮_仙府, opened
  WindowOpener settings;        // 超级按钮_设置, toggled
  // 按钮_百晓通: the service window with its keeper.
  std::function<void(QWidget* owner, const QString& keeper)> service;
  WindowOpener town;          // 按钮_闲云城, when the guard lets the player in
  WindowOpener worldMap;      // 按钮_大陆
  WindowOpener activityPage;  // 按钮_活动
  // 按钮_大退 answered with 确定.
  std::function<void()> restart;
  // 按钮_攻略: an address for the system's default web browser.
  std::function<void(const QString& address)> openInBrowser;
};

// Makes the embedded browser of a web page: a control with this name and
// geometry inside parent, loading the address. Only the program that shows
// web pages supplies one; without it the page is not shown.
using WebPageFactory =
    std::function<QWidget*(QWidget* parent, const QString& name, const QRect& geometry, const QString& address)>;

}  // namespace qinglan
