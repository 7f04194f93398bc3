#include "app/game_screen_wiring.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/client_app.h"
#include "core/request_envelope.h"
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
#include "items/item_hover.h"
#include "ui/window_registry.h"

namespace qinglan {

GameScreenWiring::GameScreenWiring(ClientApp& app, WebPageFactory webPages)
    : app_(app), webPages_(std::move(webPages)), jobs_(std::make_unique<BackgroundJobs>(app.workers())) {
  actions_.settings = [&app](QWidget* owner) { app.openSettings(owner); };
  actions_.restart = [&app] { app.restart(); };
  actions_.openInBrowser = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };

  app_.hooks().openGameScreen = [this] { open(); };
  app_.hooks().startNoticeTimer = [this] {
    if (screen_) screen_->noticeTimer().setPeriod(kNoticeTimerMs);
  };
  MailboxBoard& board = app_.mailboxes();
  board.setHandler(Mailbox::BaseAttributes, [this] { showHeader(); });
  board.setHandler(Mailbox::IdleFeed, [this] {
    handleIdleFeed(feedContext(), app_.state().inbound.idle, app_.state().playerStatus.fortune);
  });
  board.setHandler(Mailbox::MiscFeedback, [this] { handleMiscFeed(feedContext(), app_.state().inbound.misc); });
}

GameScreenWiring::~GameScreenWiring() { jobs_.reset(); }

GameScreen* GameScreenWiring::screen() const { return screen_; }

std::size_t GameScreenWiring::backgroundWork() const { return jobs_->running(); }

void GameScreenWiring::open() {
  ClientState& state = app_.state();
  WindowRegistry& windows = app_.windows();
  // Only one hub: a leftover one gives way.
  if (screen_) screen_->close();

  state.activity.state = std::string(kIdleActivity);
  GameScreenContext context{windows,
                            app_.mainWindow(),
                            app_.sender(),
                            app_.boxes(),
                            state.playerStatus,
                            state.activity,
                            state.pendingNotice,
                            app_.paths().data,
                            state.service.guidePage,
                            actions_,
                            webPages_};
  auto* screen = new GameScreen(std::move(context), app_.mainWindow().windowLayer());
  screen_ = screen;
  ++openings_;
  screen->placeOnClient();
  screen->show();

  app_.tooltip().load();
  app_.sender().sendBare("基础三属性");
  startShopDownload();
  const auto& credentials = app_.sender().credentials();
  screen->openChatRoom(QString::fromStdString(
      chatRoomUrl(state.service.webApiHost, credentials.account, credentials.password, state.service.chatSalt)));
}

void GameScreenWiring::showHeader() {
  if (!screen_) return;
  ClientState& state = app_.state();
  if (!applyBaseAttributes(state.inbound.baseAttributes.document(), state.baseAttributes, state.playerStatus)) return;
  const HeaderView view = headerView(state.baseAttributes);
  screen_->showHeader(view);
  fetchAvatar(view.name);
}

void GameScreenWiring::fetchAvatar(const std::string& name) {
  const std::uint64_t request = ++avatarRequests_;
  const std::uint64_t opening = openings_;
  // Runs on the UI thread, and only while this object's jobs_ lives.
  fetchAvatars(*jobs_, app_.state().service.webApiHost, {name},
               [this, request, opening](const std::vector<QImage>& pictures) {
                 // A later request has taken over, or the screen it was for is gone.
                 if (!screen_ || opening != openings_ || request != avatarRequests_) return;
                 screen_->header().setAvatar(pictures.front());
               });
}

void GameScreenWiring::startShopDownload() {
  // The worker keeps its own handle of the list: it may finish after the
  // client has ended.
  ShopPriceList prices = app_.state().shopPrices;
  const std::uint64_t download = prices.beginDownload();
  jobs_->run([prices, download, host = app_.state().service.makerHost]() -> BackgroundJobs::Continuation {
    downloadShopPrices([](const std::string& url) { return webGet(url); }, host, prices, download);
    return {};
  });
}

FeedContext GameScreenWiring::feedContext() const {
  ClientState& state = app_.state();
  return FeedContext{app_.windows(),    app_.sender(), app_.boxes(),
                     app_.sounds(),     app_.clock(),  app_.random(),
                     state.forgeOutcome, app_.resources().runDir().toStdString(), app_.paths().data,
                     forgeLight_, scriptCheckRaise_};
}

}  // namespace qinglan
