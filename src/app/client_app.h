#pragma once
// The whole client wired together: state, codec, session, dispatcher and
// router, the main window, tray, boss key and the start-up sequence. The
// screens that later arrive plug in through the hooks.

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/client_hooks.h"
#include "app/client_state.h"
#include "shell/game_screen_actions.h"
#include "shell/screen_opener.h"
#include "startup/client_paths.h"
#include "startup/restart.h"
#include "ui/delay.h"

class QWidget;

namespace qinglan {

class AlchemyWiring;
class BagWiring;
class BossKey;
class FocusBossKey;
class CharacterWiring;
class Clock;
class Dialogs;
class ForgeWiring;
class GameScreenWiring;
class Boxes;
class LoginWiring;
class MailboxBoard;
class MineWiring;
class MainWindow;
class MessageRouter;
class QtDialogs;
class QtHandOver;
class QtUiSide;
class Random;
class RequestSender;
class ResourcePaths;
class ResponseDispatcher;
class ServerSession;
class SessionListener;
class ShopWiring;
class SharedTooltip;
class SingleInstance;
class SocialWiring;
class MeetingWiring;
class SoundPlayer;
class TownWiring;
class TradeWiring;
class TrayIcon;
class WindowRegistry;
class WireCodec;
class WorkerTally;
class WorldWiring;

struct ClientOptions {
  std::filesystem::path runDir;  // everything in one folder, unless `paths` says otherwise
  std::filesystem::path lockDir;
  std::optional<ClientPaths> paths = std::nullopt;  // the layout main() found; none: runDir for all
  std::string updaterDigest = {};                   // of the updater built with this client: 更新程序MD5's default
};

// The seams tests replace; null ones take the real thing (Qt dialogs, the
// system clock and random source, waits that keep the UI running).
struct ClientSeams {
  Dialogs* dialogs = nullptr;
  const Clock* clock = nullptr;
  Random* random = nullptr;
  Delay delay;
  // Embedded browsers; none: web pages are not shown.
  WebPageFactory webPages = {};
  // Ends the process at once with the code; none: std::_Exit.
  std::function<void(int code)> exitProcess = {};
  // Sounds; none: the sound plugin beside the program.
  SoundPlayer* sounds = nullptr;
};

class ClientApp : private ScreenOpener {
 public:
  explicit ClientApp(ClientOptions options, ClientSeams seams = {});
  ~ClientApp() override;

  // The start-up sequence. An exit code when the program must end at once
  // (another copy runs), nothing when the client is up.
  std::optional<int> start();
  // The tray's 退出: let waiting network callers go, then leave the loop.
  void quit();
  // × where no tray can bring the client back: asks whether to quit (the
  // first time in a run saying why) and quits on "yes".
  void offerToQuit();

  ClientHooks& hooks() { return hooks_; }
  ClientState& state() { return state_; }
  MainWindow& mainWindow() { return *mainWindow_; }
  WindowRegistry& windows() { return *windows_; }
  MailboxBoard& mailboxes() { return *board_; }
  QtUiSide& uiSide() { return *uiSide_; }
  Boxes& boxes() { return *boxes_; }
  Dialogs& dialogs() { return *dialogs_; }
  ServerSession* session() { return session_.get(); }
  // What the session's io thread calls with each pack it receives: the
  // fuzzer feeds packs through it from a thread of its own, as that thread
  // does (deciphered, parsed and routed by the dispatcher, then handed over).
  SessionListener& sessionListener();
  // Every download's worker thread; nobody joins them, and the tally outlives
  // the client while one still runs.
  const std::shared_ptr<WorkerTally>& workers() const { return workers_; }
  // Requests over the session with the signed-in credentials.
  RequestSender& sender() { return *sender_; }
  const Clock& clock() const { return *clock_; }
  Random& random() { return *random_; }
  GameScreenWiring& gameScreen() { return *gameScreen_; }
  const WireCodec& codec() const { return *codec_; }
  QtHandOver& handOver() { return *handOver_; }
  LoginWiring& login() { return *login_; }
  SoundPlayer& sounds();
  const ResourcePaths& resources() const { return *resources_; }
  // The shared tooltip window "提示框"; the game screen loads it when it opens.
  SharedTooltip& tooltip() { return *tooltip_; }
  // Character creation, reincarnation, the character sheet and the catalogue.
  CharacterWiring& characters() { return *characters_; }
  // The bag window, the item views' redraw and the shared quantity prompt.
  BagWiring& bag() { return *bag_; }
  // The town, the service window, the activity page and the town's doors.
  TownWiring& town() { return *town_; }
  // The treasure forge behind the town's 百宝仙.
  ForgeWiring& forge() { return *forge_; }
  // The shop behind the town's 钱万宝.
  ShopWiring& shop() { return *shop_; }
  // Trading between players, the alchemy room (the residence's door opens
  // it through openAlchemy) and the mine behind the town's foreman.
  TradeWiring& trade() { return *trade_; }
  AlchemyWiring& alchemy() { return *alchemy_; }
  MineWiring& mine() { return *mine_; }
  // The world map, the boss window, the script check and the dungeon countdown.
  WorldWiring& world() { return *world_; }
  // The skills window, the team windows and the sect hall.
  SocialWiring& social() { return *social_; }
  // The arena, the cultivation window, the broker, the residence and the invitations.
  MeetingWiring& meeting() { return *meeting_; }
  // Opens the settings window over the given owner (the game screen).
  void openSettings(QWidget* owner);
  // 按钮_大退 confirmed: the client starts again a moment after this process
  // has ended, which it does at once with exit code 0. Without the program
  // file, or when the helper cannot start, the client keeps running.
  void restart();
  // The helper a restart left waiting (tests end it with the client).
  const std::optional<RestartHelper>& pendingRestart() const { return pendingRestart_; }
  const ClientPaths& paths() const { return paths_; }

 private:
  class SessionBridge;

  void openGameScreen() override;
  void openCharacterCreation() override;
  void openLogin() override;
  void wireFeatures();
  void wireMessages();

  ClientOptions options_;
  ClientPaths paths_;
  ClientState state_;
  ClientHooks hooks_;
  std::shared_ptr<WorkerTally> workers_;

  std::unique_ptr<QtDialogs> ownDialogs_;
  std::unique_ptr<Clock> ownClock_;
  std::unique_ptr<Random> ownRandom_;
  Dialogs* dialogs_;
  const Clock* clock_;
  Random* random_;
  Delay delay_;
  WebPageFactory webPages_;
  std::function<void(int)> exitProcess_;
  std::optional<RestartHelper> pendingRestart_;
  bool quitExplained_ = false;  // the first question without a tray said why

  std::unique_ptr<ResourcePaths> resources_;
  std::unique_ptr<WindowRegistry> windows_;
  std::unique_ptr<MailboxBoard> board_;
  // Before the main window: item views inside it reach the tooltip to the last.
  std::unique_ptr<SharedTooltip> tooltip_;
  std::unique_ptr<QtHandOver> handOver_;
  std::unique_ptr<QtUiSide> uiSide_;
  std::unique_ptr<MessageRouter> router_;
  std::unique_ptr<WireCodec> codec_;
  std::unique_ptr<ResponseDispatcher> dispatcher_;
  std::unique_ptr<MainWindow> mainWindow_;
  std::unique_ptr<Boxes> boxes_;
  std::unique_ptr<SoundPlayer> ownSounds_;
  SoundPlayer* sounds_ = nullptr;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<BossKey> bossKey_;
  std::unique_ptr<FocusBossKey> focusBossKey_;  // where no key can be grabbed for the desktop
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<GameScreenWiring> gameScreen_;
  std::unique_ptr<LoginWiring> login_;  // goes before the hand-over its workers use
  std::unique_ptr<SessionBridge> bridge_;
  std::unique_ptr<RequestSender> sender_;
  std::unique_ptr<CharacterWiring> characters_;
  std::unique_ptr<BagWiring> bag_;
  std::unique_ptr<TownWiring> town_;
  std::unique_ptr<ForgeWiring> forge_;
  std::unique_ptr<ShopWiring> shop_;
  std::unique_ptr<TradeWiring> trade_;
  std::unique_ptr<AlchemyWiring> alchemy_;
  std::unique_ptr<MineWiring> mine_;
  std::unique_ptr<WorldWiring> world_;
  std::unique_ptr<SocialWiring> social_;
  std::unique_ptr<MeetingWiring> meeting_;
  // Last, so it goes first: its io thread ends before what it calls into.
  std::unique_ptr<ServerSession> session_;
};

}  // namespace qinglan
