#include "account/login_rules.h"

#include <gtest/gtest.h>

namespace qinglan {
namespace {

using Notice = std::optional<LoginNotice>;

LoginNotice box(const char* title, const char* text) { return {title, text, {}}; }

TEST(LoginChecks, FirstFailingCheckInOrder) {
  struct Case {
    const char* what;
    LoginForm form;
    Notice login;
    Notice registration;
  };
  const Case cases[] = {
      {"agreement first, even with empty boxes",
       {"", "", false},
       box("提示", "请先阅读并同意软件使用协议。"),
       box("提示", "请先阅读并同意软件使用协议。")},
      {"empty account",
       {"", "pw", true},
       box("登陆提示", "账号和密码输入不能为空，请输入账号密码后重试。"),
       box("注册提示", "账号和密码不能为空。")},
      {"empty password before the character rule",
       {"a_b", "", true},
       box("登陆提示", "账号和密码输入不能为空，请输入账号密码后重试。"),
       box("注册提示", "账号和密码不能为空。")},
      {"underscore",
       {"a_b", "pw", true},
       box("登陆提示", "账号包含不可用字符，请重新输入。"),
       box("注册提示", "账号只能为中文、英文、数字组合。")},
      {"blank",
       {"ab 12", "pw", true},
       box("登陆提示", "账号包含不可用字符，请重新输入。"),
       box("注册提示", "账号只能为中文、英文、数字组合。")},
      {"full-width comma passes registration only",
       {"青岚，", "pw", true},
       box("登陆提示", "账号包含不可用字符，请重新输入。"),
       std::nullopt},
      {"letters and digits", {"Player01", "any pw_!", true}, std::nullopt, std::nullopt},
      {"Chinese then letters", {"青岚abc", "pw", true}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkLogin(c.form), c.login) << c.what;
    EXPECT_EQ(checkRegistration(c.form), c.registration) << c.what;
  }
}

TEST(LoginChecks, RegistrationConfirmationShowsWhatWillBeSent) {
  EXPECT_EQ(registrationConfirmation({"青岚", "pw1", true}),
            (LoginNotice{"确认注册信息：",
                         "账号：青岚\n密码：pw1\n请确定注册信息没有错误，一台电脑一个IP只能注册一次！",
                         "我已确认&&让我再看看"}));
  EXPECT_EQ(registrationAnswer("注册成功"), box("注册提示", "注册成功"));
}

TEST(LoginAnswers, NextScreenOrRefusal) {
  EXPECT_EQ(loginAnswer("登陆成功").nextScreen, kNextGameScreen);
  EXPECT_EQ(loginAnswer("暂无角色").nextScreen, kNextCharacterCreation);
  for (const char* refusal : {"密码错误", "登陆成功 ", "", "登录成功"}) {
    LoginAnswer answer = loginAnswer(refusal);
    EXPECT_EQ(answer.nextScreen, std::nullopt) << refusal;
    EXPECT_EQ(answer.refusal, box("登陆提示", refusal)) << refusal;
  }
}

}  // namespace
}  // namespace qinglan
