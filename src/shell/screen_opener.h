#pragma once
// The screen the main window's load timer opens next, and who opens it. The
// screens live in other folders; the program supplies the opener.

namespace qinglan {

enum class NextScreen { None = 0, GameScreen = 1, CharacterCreation = 2, Login = 3 };

class ScreenOpener {
 public:
  virtual ~ScreenOpener() = default;
  virtual void openGameScreen() = 0;         // 游戏界面
  virtual void openCharacterCreation() = 0;  // 新建角色
  virtual void openLogin() = 0;              // 登陆注册
};

// Opens the screen named by next, if any.
void openScreen(ScreenOpener& opener, NextScreen next);

}  // namespace qinglan
