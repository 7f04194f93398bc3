#include "login_client.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "protocol/json_document.h"
#include "startup/settings.h"

namespace qinglan::test {

LoginClient::LoginClient(const Clock& clock) : clock_(clock) {}

LoginClient::~LoginClient() {
  if (!app_) return;
  app_->quit();
  app_.reset();
  processEvents();
}

void LoginClient::setSetting(std::string_view section, std::string_view key, std::string_view value) {
  Settings::inRunDirectory(run.path()).write(section, key, value);
}

std::string LoginClient::setting(std::string_view section, std::string_view key) const {
  return Settings::inRunDirectory(run.path()).read(section, key);
}

void LoginClient::useWebHost(const std::string& base) {
  for (const char* key : {"网站API", "官网", "测试网站"}) setSetting("服务", key, base);
}

void LoginClient::start() {
  // Waits shortened to a few event-loop rounds: the load timer's 1 ms tick
  // still comes due within them.
  auto shortWait = [](int) { waitFor([] { return false; }, std::chrono::milliseconds(30)); };
  ClientOptions options{run.path(), run.path() / "lock"};
  app_ = std::make_unique<ClientApp>(options, ClientSeams{&dialogs, &clock_, &random, shortWait});
  app_->login().options().keyDirectory = keys.path() / "qinglan";
  app_->login().options().launcher = &launcher;
  app_->hooks().openGameScreen = [this] { ++gameScreens; };
  app_->hooks().openCharacterCreation = [this] { ++characterCreations; };
  ASSERT_EQ(app_->start(), std::nullopt);
}

bool waitForSignInButtons() {
  return waitFor(
      [] {
        auto* login = control<QAbstractButton>("按钮_登录");
        auto* enrol = control<QAbstractButton>("按钮_注册");
        return login && enrol && login->isVisible() && enrol->isVisible();
      },
      std::chrono::seconds(10));
}

std::vector<std::string> requestsOfType(const std::vector<std::string>& requests, std::string_view type) {
  std::vector<std::string> found;
  for (const std::string& request : requests)
    if (JsonDocument::fromText(request).text("类型") == type) found.push_back(request);
  return found;
}

}  // namespace qinglan::test
