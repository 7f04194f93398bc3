#include "account/login_rules.h"

#include "account/account_rules.h"

namespace qinglan {
namespace {

constexpr std::string_view kAgreementFirst = "请先阅读并同意软件使用协议。";

LoginNotice notice(std::string_view title, std::string_view text) {
  return {std::string(title), std::string(text), {}};
}

}  // namespace

std::optional<LoginNotice> checkLogin(const LoginForm& form) {
  if (!form.agreementTicked) return notice("提示", kAgreementFirst);
  if (form.account.empty() || form.password.empty()) {
    return notice("登陆提示", "账号和密码输入不能为空，请输入账号密码后重试。");
  }
  if (!passesAccountRule(form.account, AccountRule::Login))
    return notice("登陆提示", "账号包含不可用字符，请重新输入。");
  return std::nullopt;
}

std::optional<LoginNotice> checkRegistration(const LoginForm& form) {
  if (!form.agreementTicked) return notice("提示", kAgreementFirst);
  if (form.account.empty() || form.password.empty()) return notice("注册提示", "账号和密码不能为空。");
  if (!passesAccountRule(form.account, AccountRule::Registration)) {
    return notice("注册提示", "账号只能为中文、英文、数字组合。");
  }
  return std::nullopt;
}

LoginNotice registrationConfirmation(const LoginForm& form) {
  return {"确认注册信息：",
          "账号：" + form.account + "\n密码：" + form.password +
              "\n请确定注册信息没有错误，一台电脑一个IP只能注册一次！",
          "我已确认&&让我再看看"};
}

LoginNotice registrationAnswer(std::string_view text) { return notice("注册提示", text); }

LoginAnswer loginAnswer(std::string_view text) {
  if (text == "登陆成功") return {kNextGameScreen, std::nullopt};
  if (text == "暂无角色") return {kNextCharacterCreation, std::nullopt};
  return {std::nullopt, notice("登陆提示", text)};
}

}  // namespace qinglan
