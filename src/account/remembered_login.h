#pragma once
// The account, password, zone and consent the login window remembers in
// 配置.ini: 设置/账户, 设置/密码, 设置/大区 and 协议/协议.

#include <filesystem>
#include <string>

#include "startup/password_protection.h"

namespace qinglan {

// The four values as 配置.ini holds them.
struct StoredLogin {
  std::string account;    // 设置/账户
  std::string password;   // 设置/密码: protected form, or a plain value of an older client
  std::string zone;       // 设置/大区
  std::string agreement;  // 协议/协议
  friend bool operator==(const StoredLogin&, const StoredLogin&) = default;
};

// What the window fills its boxes with when it opens. A password that cannot
// be revealed is no password.
struct RecalledLogin {
  std::string account;
  std::string password;
  std::string zone;
  bool agreed = false;
};
RecalledLogin recallLogin(const StoredLogin& stored, const std::filesystem::path& keyDirectory = defaultKeyDirectory());

// What a login attempt that passed the checks writes. The password only ever
// in protected form: when it cannot be protected, none is kept.
StoredLogin rememberLogin(const std::string& account, const std::string& password, const std::string& zone,
                          const std::filesystem::path& keyDirectory = defaultKeyDirectory());

}  // namespace qinglan
