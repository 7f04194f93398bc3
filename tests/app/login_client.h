#pragma once
// A whole client for login tests: a temporary run directory whose 服务 hosts
// point at the test's web server, scripted dialogs, a fixed clock, the
// remembered password's key in a temporary folder, a launcher that only
// records, and the screens after the login window counted instead of opened.

#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/client_app.h"
#include "app/login_wiring.h"
#include "protocol/clock.h"
#include "protocol/random.h"
#include "startup/update_launcher.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"

namespace qinglan::test {

class RecordingLauncher final : public Launcher {
 public:
  struct Started {
    std::filesystem::path program;
    std::vector<std::string> arguments;
  };
  bool openPage(const std::string& url) override {
    pages.push_back(url);
    return true;
  }
  bool startProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) override {
    started.push_back({program, arguments});
    return true;
  }
  std::vector<std::string> pages;
  std::vector<Started> started;
};

class LoginClient {
 public:
  explicit LoginClient(const Clock& clock);
  ~LoginClient();

  // 配置.ini values, written before or while the client runs.
  void setSetting(std::string_view section, std::string_view key, std::string_view value);
  std::string setting(std::string_view section, std::string_view key) const;
  // All three web hosts of 服务 at one base address.
  void useWebHost(const std::string& base);

  // The start-up sequence, up to the login window.
  void start();
  ClientApp& app() { return *app_; }
  LoginWindow* window() { return app_->login().window(); }

  ScriptedDialogs dialogs;
  RecordingLauncher launcher;
  ScriptedRandom random;
  TempDir run;
  TempDir keys;
  int gameScreens = 0;
  int characterCreations = 0;

 private:
  const Clock& clock_;
  std::unique_ptr<ClientApp> app_;
};

template <typename T = QWidget>
T* control(const char* name) {
  return findControlAs<T>(QString::fromUtf8(name));
}

// True once 按钮_登录 and 按钮_注册 show, as the handshake leaves them.
bool waitForSignInButtons();

// The JSON requests a fake zone received, by 类型.
std::vector<std::string> requestsOfType(const std::vector<std::string>& requests, std::string_view type);

}  // namespace qinglan::test
