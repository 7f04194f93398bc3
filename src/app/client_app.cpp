#include "app/client_app.h"

#include <sys/wait.h>
#include <QApplication>
#include <QIcon>
#include <csignal>
#include <cstdlib>
#include <future>

#include "app/alchemy_wiring.h"
#include "app/bag_wiring.h"
#include "app/character_wiring.h"
#include "app/forge_wiring.h"
#include "app/game_screen_wiring.h"
#include "app/login_wiring.h"
#include "app/meeting_wiring.h"
#include "app/mine_wiring.h"
#include "app/plugins.h"
#include "app/shop_wiring.h"
#include "app/social_wiring.h"
#include "app/town_wiring.h"
#include "app/trade_wiring.h"
#include "app/world_wiring.h"
#include "core/message_router.h"
#include "core/response_dispatcher.h"
#include "core/worker_tally.h"
#include "items/item_hover.h"
#include "protocol/clock.h"
#include "protocol/random.h"
#include "protocol/wire_codec.h"
#include "shell/backdrop.h"
#include "shell/boss_key.h"
#include "shell/main_window.h"
#include "shell/main_window_art.h"
#include "shell/settings_window.h"
#include "shell/sign_off.h"
#include "shell/tray_icon.h"
#include "startup/boss_key_names.h"
#include "startup/build_info.h"
#include "startup/single_instance.h"
#include "ui/boxes.h"
#include "ui/mailbox_board.h"
#include "ui/plugins.h"
#include "ui/qt_dialogs.h"
#include "ui/qt_hand_over.h"
#include "ui/qt_ui_side.h"
#include "ui/resource_paths.h"
#include "ui/sound_player.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"

namespace qinglan {

// The session's notifications, raised on its io thread, carried onto the UI
// thread through the hand-over; and the way requests reach the session.
class ClientApp::SessionBridge final : public SessionListener, public PackSink {
 public:
  explicit SessionBridge(ClientApp& app) : app_(app) {}

  void onHandshake(std::chrono::nanoseconds latency) override {
    app_.handOver_->runOnUi([&] { handleHandshake(*app_.windows_, app_.state_.connected, latency); });
  }
  void onReceive(std::string_view body) override { app_.dispatcher_->dispatch(body); }
  void onClose(const CloseInfo& info) override {
    app_.handOver_->runOnUi([&] {
      app_.state_.disconnect = info;
      app_.board_->post(Mailbox::Disconnected);
    });
  }
  bool sendPack(std::string_view body) override { return app_.session_ && app_.session_->sendPack(body); }

 private:
  ClientApp& app_;
};

namespace {

QString toQString(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

ClientApp::ClientApp(ClientOptions options, ClientSeams seams)
    : options_(std::move(options)),
      paths_(options_.paths ? *options_.paths : ClientPaths::inRunDirectory(options_.runDir, programFile())),
      state_(paths_.config),
      workers_(std::make_shared<WorkerTally>()),
      delay_(seams.delay ? seams.delay : eventLoopDelay()),
      webPages_(std::move(seams.webPages)),
      exitProcess_(seams.exitProcess ? std::move(seams.exitProcess) : [](int code) { std::_Exit(code); }) {
  if (!seams.dialogs) ownDialogs_ = std::make_unique<QtDialogs>();
  if (!seams.clock) ownClock_ = std::make_unique<SystemClock>();
  if (!seams.random) ownRandom_ = std::make_unique<SystemRandom>();
  dialogs_ = seams.dialogs ? seams.dialogs : ownDialogs_.get();
  clock_ = seams.clock ? seams.clock : ownClock_.get();
  random_ = seams.random ? seams.random : ownRandom_.get();

  ServiceSettings defaults = defaultServiceSettings();
  if (!options_.updaterDigest.empty()) defaults.updaterDigest = options_.updaterDigest;
  state_.service = readServiceSettings(state_.settings, std::move(defaults));
  resources_ = std::make_unique<ResourcePaths>(toQString(paths_.resources));
  windows_ = std::make_unique<WindowRegistry>();
  board_ = std::make_unique<MailboxBoard>();
  handOver_ = std::make_unique<QtHandOver>();
  uiSide_ = std::make_unique<QtUiSide>(*board_, *windows_);
  router_ = std::make_unique<MessageRouter>(state_.inbound, state_.pendingNotice, *uiSide_);
  codec_ = std::make_unique<WireCodec>(*clock_, state_.service.datePicture);
  dispatcher_ = std::make_unique<ResponseDispatcher>(*codec_, *handOver_, *router_);
  // Silent where the plugin is missing (test programs), as without a device.
  if (!seams.sounds) ownSounds_ = soundsFromPlugin(pluginBesideProgram(kSoundPlugin));
  sounds_ = seams.sounds ? seams.sounds : ownSounds_.get();
  bridge_ = std::make_unique<SessionBridge>(*this);
  sender_ = std::make_unique<RequestSender>(*codec_, *bridge_, state_.credentials);
  tooltip_ = std::make_unique<SharedTooltip>(windows_.get());
  mainWindow_ = std::make_unique<MainWindow>(*resources_, *windows_, *board_, *random_, state_.nextScreen,
                                             static_cast<ScreenOpener&>(*this));
  boxes_ = std::make_unique<Boxes>(*dialogs_, *windows_, [this] {
    return InfoBoxState{mainWindow_->isMinimized(), mainWindow_->isVisible(), state_.user.suppressInfoBoxes};
  });
  wireFeatures();
}

// Each wiring gets the services it uses and the parts of earlier wirings it
// fills (the game screen's actions, the town's doors, the bag's views and
// prompt), so this order is the one the references allow: the shop fills
// the town's shop door before the trade wraps it.
void ClientApp::wireFeatures() {
  const ItemViewServices items{*resources_, *sender_, *boxes_, state_.catalogue, *tooltip_, state_.pendingTooltip};
  characters_ = std::make_unique<CharacterWiring>(CharacterWiring::Services{
      state_, *windows_, *board_, *uiSide_, *mainWindow_, *boxes_, *sender_, *resources_, items, hooks_, workers_});
  gameScreen_ = std::make_unique<GameScreenWiring>(
      GameScreenWiring::Services{state_, *windows_, *board_, *mainWindow_, *boxes_, *sender_, *resources_, *tooltip_,
                                 *sounds_, *clock_, *random_, paths_, hooks_, workers_,
                                 [this](QWidget* owner) { openSettings(owner); }, [this] { restart(); }},
      webPages_);
  GameScreenActions& actions = gameScreen_->actions();
  actions.characterSheet = [this](QWidget* screen) { characters_->toggleCharacterSheet(screen); };
  bag_ = std::make_unique<BagWiring>(
      BagWiring::Services{state_, *windows_, *board_, *mainWindow_, *boxes_, *sender_, items, actions});
  town_ = std::make_unique<TownWiring>(
      TownWiring::Services{state_, *windows_, *mainWindow_, *boxes_, *sender_, *clock_, actions}, webPages_);
  TownDoors& doors = town_->doors();
  forge_ = std::make_unique<ForgeWiring>(ForgeWiring::Services{state_, *windows_, *mainWindow_, *random_, items, doors,
                                                               bag_->views(), gameScreen_->feedHooks()});
  shop_ = std::make_unique<ShopWiring>(
      ShopWiring::Services{state_, *windows_, *mainWindow_, *boxes_, *resources_, bag_->prompter(), doors});
  trade_ = std::make_unique<TradeWiring>(TradeWiring::Services{state_, *windows_, *board_, *boxes_, *sender_, *clock_,
                                                               items, bag_->views(), doors,
                                                               [this] { return shop_->shopWindow(); }});
  alchemy_ = std::make_unique<AlchemyWiring>(AlchemyWiring::Services{*windows_, *mainWindow_, items, bag_->views()});
  mine_ =
      std::make_unique<MineWiring>(MineWiring::Services{*windows_, *mainWindow_, *boxes_, *sender_, *random_, doors});
  login_ = std::make_unique<LoginWiring>(LoginWiring::Services{state_, *windows_, *uiSide_, *handOver_, *mainWindow_,
                                                               *boxes_, *resources_, *codec_, paths_, hooks_, workers_,
                                                               [this] { return session_.get(); }, [this] { quit(); }});
  world_ = std::make_unique<WorldWiring>(WorldWiring::Services{state_, *windows_, *board_, *mainWindow_, *boxes_,
                                                               *sender_, *random_, actions, gameScreen_->feedHooks()});
  social_ =
      std::make_unique<SocialWiring>(SocialWiring::Services{state_, *windows_, *board_, *mainWindow_, *boxes_, *sender_,
                                                            *resources_, bag_->prompter(), actions, workers_},
                                     webPages_);
  meeting_ = std::make_unique<MeetingWiring>(MeetingWiring::Services{state_, *windows_, *board_, *mainWindow_, *boxes_,
                                                                     *sender_, *clock_, actions, doors, workers_});
  meeting_->alchemyDoor() = [this](QWidget* owner) { alchemy_->openAlchemy(owner); };
}

ClientApp::~ClientApp() {
  // Only a test's exit seam gets here with a restart pending: its client
  // must not come up after the test.
  if (pendingRestart_) {
    ::kill(pendingRestart_->pid(), SIGKILL);
    ::waitpid(pendingRestart_->pid(), nullptr, 0);
    pendingRestart_->release();
  }
  // Nobody may be left waiting for the UI thread when the io thread ends.
  handOver_->shutdown();
  session_.reset();
}

std::optional<int> ClientApp::start() {
  // Only one copy per user.
  instance_ = std::make_unique<SingleInstance>(options_.lockDir);
  if (instance_->anotherRunning()) {
    dialogs_->systemMessage(QStringLiteral("禁止重复运行"), QStringLiteral("友情提醒:"), SystemIcon::None,
                            SystemButtons::Ok);
    return 0;
  }

  const QIcon icon(
      QPixmap::fromImage(loadArt(*resources_, QStringLiteral("资源/界面/图标.png"), [] { return paintedIcon(64); })));
  mainWindow_->setWindowIcon(icon);
  if (ownDialogs_) ownDialogs_->setParent(mainWindow_.get());  // boxes centre over the client
  wireMessages();

  state_.connected = false;
  state_.buildDigest = std::async(std::launch::async, [] { return buildDigest(); }).share();
  mainWindow_->switchBackdrop(QString(), kFullCloudLevel, false, false);
  mainWindow_->resetClouds();
  state_.user = readUserSettings(state_.settings);
  mainWindow_->setCloudsRunning(!state_.user.cloudsOff);
  if (state_.user.bossKeyOn) {
    const int key = bossKeyCode(state_.user.bossKeyName);
    auto press = [this] { board_->post(Mailbox::HotKey); };
    if (bossKeyForWholeDesktop()) {
      bossKey_ = BossKey::grab(key, press);
    } else {
      focusBossKey_ = std::make_unique<FocusBossKey>(key, press);
    }
  }
  state_.clientVersion = std::string(kClientVersion);
  if (hooks_.startCatalogueDownload) hooks_.startCatalogueDownload();

  tray_ = std::make_unique<TrayIcon>(
      icon, [this] { mainWindow_->toggleVisibility(); }, [this] { quit(); });
  mainWindow_->setTrayAvailable([this] { return tray_->available(); });
  mainWindow_->setCloseWithoutTray([this] { offerToQuit(); });
  tray_->show();

  session_ = std::make_unique<ServerSession>(*bridge_);
  mainWindow_->show();
  openLogin();
  return std::nullopt;
}

void ClientApp::wireMessages() {
  SignOffContext signOff{*windows_, [this] { mainWindow_->requestScreen(NextScreen::Login); }, delay_, *clock_,
                         [this] { openLogin(); }};
  uiSide_->setDirectHandler(MessageKind::SignOff, [this, signOff](const std::string& reason) {
    runSignOff(signOff, QString::fromStdString(reason));
  });
  board_->setHandler(Mailbox::Disconnected, [this, signOff] { handleConnectionClosed(signOff, state_.disconnect); });
  uiSide_->setDungeonCheckTimerStarter([this] { world_->startCountdown(); });
  mainWindow_->dungeonCheckTimer().setOnTick([this] { world_->countdownTick(); });
  uiSide_->setNoticeTimerStarter([this] {
    if (hooks_.startNoticeTimer) hooks_.startNoticeTimer();
  });
}

SoundPlayer& ClientApp::sounds() { return *sounds_; }

// Downloads still running are not waited for: they hold what they touch
// and find the hand-over shut.
SessionListener& ClientApp::sessionListener() { return *bridge_; }

void ClientApp::quit() {
  handOver_->shutdown();
  QCoreApplication::exit(0);
}

void ClientApp::offerToQuit() {
  const QString question = quitQuestion(!quitExplained_);
  quitExplained_ = true;
  if (boxes_->systemBox(mainWindow_.get(), question, QStringLiteral("青岚录"), SystemIcon::Question,
                        SystemButtons::YesNo) == SystemAnswer::Yes)
    quit();
}

void ClientApp::restart() {
  if (pendingRestart_) return;
  auto helper = startRestartHelper(clientCommand(paths_.program, paths_.runDirArgument));
  if (!helper) return;
  pendingRestart_.emplace(std::move(*helper));
  // No clean-up and no sign-off: the zone notices the closed connection.
  exitProcess_(0);
}

void ClientApp::openSettings(QWidget* owner) {
  auto* window = new SettingsWindow(
      owner, windows_.get(), state_.settings, state_.user, *boxes_,
      [this](bool running) { mainWindow_->setCloudsRunning(running); }, tray_ && tray_->available(),
      bossKeyForWholeDesktop());
  window->move((owner->width() - window->width()) / 2, (owner->height() - window->height()) / 2);
  window->show();
  window->raise();
}

void ClientApp::openGameScreen() {
  if (hooks_.openGameScreen) hooks_.openGameScreen();
}

void ClientApp::openCharacterCreation() {
  if (hooks_.openCharacterCreation) hooks_.openCharacterCreation();
}

void ClientApp::openLogin() {
  if (hooks_.openLogin) hooks_.openLogin();
}

}  // namespace qinglan
