#pragma once
// A game screen over a real main window, with its requests recorded, the
// dialogs scripted, the clock fixed, the random picks scripted and a
// temporary run directory.

#include <gtest/gtest.h>

#include <QPointer>
#include <string>
#include <vector>

#include "core/activity_state.h"
#include "core/player_status.h"
#include "core/request_envelope.h"
#include "protocol/clock.h"
#include "protocol/json_document.h"
#include "protocol/random.h"
#include "protocol/wire_codec.h"
#include "shell/forge_outcome.h"
#include "shell/game_screen.h"
#include "shell/game_screen_feed.h"
#include "shell/main_window.h"
#include "support/recording_sound_player.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/ui_driver.h"
#include "ui/boxes.h"
#include "ui/mailbox_board.h"
#include "ui/resource_paths.h"
#include "ui/window_registry.h"

namespace qinglan::test {

// Takes the packs a RequestSender sends and keeps them deciphered.
class RecordingSink final : public PackSink {
 public:
  explicit RecordingSink(const WireCodec& codec) : codec_(codec) {}
  bool sendPack(std::string_view body) override {
    sent.push_back(JsonDocument::fromText(codec_.decryptBody(body)));
    return true;
  }
  std::vector<std::string> types() const {
    std::vector<std::string> out;
    for (const auto& doc : sent) out.push_back(doc.text("类型"));
    return out;
  }
  std::vector<JsonDocument> sent;

 private:
  const WireCodec& codec_;
};

class NoScreens final : public ScreenOpener {
 public:
  void openGameScreen() override {}
  void openCharacterCreation() override {}
  void openLogin() override {}
};

class GameScreenFixture : public ::testing::Test {
 protected:
  GameScreenFixture() {
    main_.move(0, 0);
    main_.show();
  }

  GameScreen& open() {
    GameScreenContext context{windows_, main_,       sender_,    boxes_,   status_, activity_,
                              notice_,  run_.path(), guidePage_, actions_, {}};
    screen_ = new GameScreen(std::move(context), main_.windowLayer());
    screen_->placeOnClient();
    screen_->show();
    screen_->openChatRoom(QStringLiteral("http://127.0.0.1:8087/?user=acc&pass=x"));
    return *screen_;
  }

  FeedContext feed() {
    return FeedContext{windows_, sender_, boxes_,      sounds_,     clock_,
                       random_,  forge_,  run_.path(), run_.path(), [this] { ++lightEffects_; }};
  }

  template <typename T = QWidget>
  T* control(const char* name) {
    return screen_->findChild<T*>(QString::fromUtf8(name));
  }

  // A feature window stand-in, registered as open under the game screen.
  Form* openStandIn(WindowId id, const char* title, QWidget* owner) {
    auto* window = new Form(QString::fromUtf8(title), id, owner, &windows_);
    window->show();
    return window;
  }

  TempDir run_;
  ResourcePaths resources_{QString::fromStdString(run_.path().string())};
  WindowRegistry windows_;
  MailboxBoard board_;
  ScriptedRandom random_;
  NextScreen next_ = NextScreen::None;
  NoScreens opener_;
  MainWindow main_{resources_, windows_, board_, random_, next_, opener_};
  FixedClock clock_{DateTime{2024, 6, 1, 7, 5, 9}};
  WireCodec codec_{clock_};
  RecordingSink sink_{codec_};
  SessionCredentials credentials_{"qingyun", "secret"};
  RequestSender sender_{codec_, sink_, credentials_};
  ScriptedDialogs dialogs_;
  Boxes boxes_{dialogs_, windows_, [] { return InfoBoxState{}; }};
  RecordingSoundPlayer sounds_;
  PlayerStatus status_;
  ActivityState activity_;
  PendingNotice notice_;
  ForgeOutcome forge_;
  std::string guidePage_ = "http://127.0.0.1:8087/index/gonglue";
  GameScreenActions actions_;
  int lightEffects_ = 0;
  QPointer<GameScreen> screen_;
};

}  // namespace qinglan::test
