#include "app/game_screen_wiring.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/client_state.h"
#include "core/request_envelope.h"
#include "items/item_hover.h"
#include "items/shop_prices.h"
#include "shell/avatar_fetch.h"
#include "shell/background_jobs.h"
#include "shell/game_screen.h"
#include "shell/game_screen_feed.h"
#include "shell/game_screen_rules.h"
#include "shell/main_window.h"
#include "startup/http_access.h"
#include "ui/mailbox_board.h"
#include "ui/resource_paths.h"
#include "ui/ticker.h"
#include "ui/window_registry.h"

namespace qinglan {

GameScreenWiring::GameScreenWiring(Services services, WebPageFactory webPages)
    : services_(std::move(services)),
      webPages_(std::move(webPages)),
      jobs_(std::make_unique<BackgroundJobs>(services_.workers)) {
  actions_.settings = services_.openSettings;
  actions_.restart = services_.restart;
  actions_.openInBrowser = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };

  services_.hooks.openGameScreen = [this] { open(); };
  services_.hooks.startNoticeTimer = [this] {
    if (screen_) screen_->noticeTimer().setPeriod(kNoticeTimerMs);
  };
  MailboxBoard& board = services_.mailboxes;
  board.setHandler(Mailbox::BaseAttributes, [this] { showHeader(); });
  board.setHandler(Mailbox::IdleFeed, [this] {
    handleIdleFeed(feedContext(), services_.state.inbound.idle, services_.state.playerStatus.fortune);
  });
  board.setHandler(Mailbox::MiscFeedback, [this] { handleMiscFeed(feedContext(), services_.state.inbound.misc); });
}

GameScreenWiring::~GameScreenWiring() { jobs_.reset(); }

GameScreen* GameScreenWiring::screen() const { return screen_; }

std::size_t GameScreenWiring::backgroundWork() const { return jobs_->running(); }

void GameScreenWiring::open() {
  ClientState& state = services_.state;
  WindowRegistry& windows = services_.windows;
  // Only one hub: a leftover one gives way.
  if (screen_) screen_->close();

  state.activity.state = std::string(kIdleActivity);
  GameScreenContext context{
      windows,        services_.mainWindow, services_.sender,     services_.boxes,         state.playerStatus,
      state.activity, state.pendingNotice,  services_.paths.data, state.service.guidePage, actions_,
      webPages_};
  auto* screen = new GameScreen(std::move(context), services_.mainWindow.windowLayer());
  screen_ = screen;
  ++openings_;
  screen->placeOnClient();
  screen->show();

  services_.tooltip.load();
  services_.sender.sendBare("基础三属性");
  startShopDownload();
  const auto& credentials = services_.sender.credentials();
  screen->openChatRoom(QString::fromStdString(
      chatRoomUrl(state.service.webApiHost, credentials.account, credentials.password, state.service.chatSalt)));
}

void GameScreenWiring::showHeader() {
  if (!screen_) return;
  ClientState& state = services_.state;
  if (!applyBaseAttributes(state.inbound.baseAttributes.document(), state.baseAttributes, state.playerStatus)) return;
  const HeaderView view = headerView(state.baseAttributes);
  screen_->showHeader(view);
  fetchAvatar(view.name);
}

void GameScreenWiring::fetchAvatar(const std::string& name) {
  const std::uint64_t request = ++avatarRequests_;
  const std::uint64_t opening = openings_;
  // Runs on the UI thread, and only while this object's jobs_ lives.
  fetchAvatars(*jobs_, services_.state.service.webApiHost, {name},
               [this, request, opening](const std::vector<QImage>& pictures) {
                 // A later request has taken over, or the screen it was for is gone.
                 if (!screen_ || opening != openings_ || request != avatarRequests_) return;
                 screen_->header().setAvatar(pictures.front());
               });
}

void GameScreenWiring::startShopDownload() {
  // The worker keeps its own handle of the list: it may finish after the
  // client has ended.
  ShopPriceList prices = services_.state.shopPrices;
  const std::uint64_t download = prices.beginDownload();
  jobs_->run([prices, download, host = services_.state.service.makerHost]() -> BackgroundJobs::Continuation {
    downloadShopPrices([](const std::string& url) { return webGet(url); }, host, prices, download);
    return {};
  });
}

FeedContext GameScreenWiring::feedContext() const {
  ClientState& state = services_.state;
  return FeedContext{
      services_.windows,    services_.sender, services_.boxes,       services_.sounds,
      services_.clock,      services_.random, state.forgeOutcome,    services_.resources.runDir().toStdString(),
      services_.paths.data, feed_.forgeLight, feed_.scriptCheckRaise};
}

}  // namespace qinglan
