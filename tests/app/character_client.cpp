#include "app/character_client.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/server_session.h"
#include "startup/settings.h"
#include "support/ui_driver.h"

namespace qinglan::test {

CharacterClient::CharacterClient(const Clock& clock, const std::string& itemDataHost) {
  Settings settings = Settings::inRunDirectory(run_.path().toStdString());
  settings.write(settings_keys::kServiceSection, "物品数据", itemDataHost);
  auto shortWait = [](int) { waitFor([] { return false; }, std::chrono::milliseconds(30)); };
  ClientOptions options{run_.path().toStdString(), QDir(run_.path()).filePath("lock").toStdString()};
  app_ = std::make_unique<ClientApp>(options, ClientSeams{&dialogs, &clock, nullptr, shortWait});
  app_->hooks().openGameScreen = [this] { ++gameScreensOpened; };
  app_->hooks().openLogin = {};  // the session is connected by the test, not by a zone pick
}

void CharacterClient::startAndConnect(int gamePort) {
  ASSERT_EQ(app_->start(), std::nullopt);
  ASSERT_TRUE(app_->session()->connectZone("127.0.0.1", gamePort));
  ASSERT_TRUE(waitFor([this] { return app_->session()->state() == ServerSession::State::Connected; },
                      std::chrono::seconds(10)));
}

}  // namespace qinglan::test
