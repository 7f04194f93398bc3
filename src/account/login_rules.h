#pragma once
// What the login window checks and says before and after it talks to the
// server: the client checks of login and registration and the answers to
// 登录 and 注册. No widgets here.

#include <optional>
#include <string>
#include <string_view>

namespace qinglan {

// An InfoBox to show. Empty buttons: the single default button; otherwise
// the captions joined by "&&", the first being the one that goes on.
struct LoginNotice {
  std::string title;
  std::string text;
  std::string buttons;
  friend bool operator==(const LoginNotice&, const LoginNotice&) = default;
};

struct LoginForm {
  std::string account;           // 编辑框_账号
  std::string password;          // 编辑框_密码
  bool agreementTicked = false;  // 选择框_协议
};

// The first failing client check of a login, or nothing when it may go out.
std::optional<LoginNotice> checkLogin(const LoginForm& form);
// The same for a registration.
std::optional<LoginNotice> checkRegistration(const LoginForm& form);
// The question asked before a registration is sent; "我已确认" sends it.
LoginNotice registrationConfirmation(const LoginForm& form);
// The server's answer to 注册.
LoginNotice registrationAnswer(std::string_view text);

// NextScreen values the main window's load timer opens.
inline constexpr int kNextGameScreen = 1;
inline constexpr int kNextCharacterCreation = 2;
inline constexpr int kNextLoginWindow = 3;

// The server's answer to 登录: the next screen, or the refusal to show
// (after 分组框_登录注册 is shown again).
struct LoginAnswer {
  std::optional<int> nextScreen;
  std::optional<LoginNotice> refusal;
};
LoginAnswer loginAnswer(std::string_view text);

inline constexpr std::string_view kLoginInProgress = "正在进行登录验证...";  // 标签_连接信息 while waiting
// Put into 编辑框_账号 when the window opens it empty; focus clears it.
inline constexpr std::string_view kAccountHint = "请输入账号密码";

}  // namespace qinglan
