#include "app/meeting_wiring.h"

#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "app/town_wiring.h"
#include "core/request_envelope.h"
#include "core/timestamp_format.h"
#include "shell/avatar_fetch.h"
#include "shell/background_jobs.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/message_area.h"
#include "shell/scene.h"
#include "social/arena_window.h"
#include "social/cultivation_window.h"
#include "social/marriage_windows.h"
#include "social/meeting_rules.h"
#include "ui/boxes.h"
#include "ui/mailbox_board.h"
#include "ui/text.h"
#include "ui/window_registry.h"

namespace qinglan {
namespace {

// Scenes belong to the game screen whoever opens them (the town closes as
// they open).
QWidget* meetingSceneOwner(QWidget* opener, ClientApp& app) {
  if (QWidget* screen = openGameScreen(app.windows())) return screen;
  return opener ? opener : app.mainWindow().windowLayer();
}

}  // namespace

MeetingWiring::MeetingWiring(ClientApp& app)
    : app_(app), jobs_(std::make_unique<BackgroundJobs>(app.workers())) {
  GameScreenActions& actions = app_.gameScreen().actions();
  actions.cultivation = [this](QWidget* owner) { toggleCultivation(owner); };
  actions.residence = [this](QWidget* owner) { openResidence(owner); };
  app_.town().doors().arena = [this](QWidget* owner) { openArena(owner); };
  app_.town().doors().marriageBroker = [this](QWidget* owner) { openMarriageBroker(owner); };
  MailboxBoard& board = app_.mailboxes();
  board.setHandler(Mailbox::ArenaData, [this] {
    if (ArenaWindow* arena = arenaWindow()) arena->showRanking(app_.state().inbound.arenaData.text());
  });
  board.setHandler(Mailbox::MarriageAsk, [this] {
    std::string text = app_.state().inbound.marriageAsk.text();
    answer(kProposal, text);
    app_.state().inbound.marriageAsk = DataSlot(std::move(text));
  });
  board.setHandler(Mailbox::DualAsk, [this] {
    std::string text = app_.state().inbound.dualAsk.text();
    answer(kDualInvitation, text);
    app_.state().inbound.dualAsk = DataSlot(std::move(text));
  });
}

MeetingWiring::~MeetingWiring() = default;

ArenaWindow* MeetingWiring::arenaWindow() const { return qobject_cast<ArenaWindow*>(app_.windows().find(WindowId::Arena)); }

void MeetingWiring::answer(const Invitation& invitation, std::string& slotText) {
  // No window owns the question: it comes whatever the player is doing.
  const int pressed = app_.boxes().infoBox(nullptr, toQString(invitation.title), toQString(std::string_view(slotText)),
                                           toQString(invitation.buttons));
  app_.sender().send(invitation.reply, {invitationAnswer(pressed)});
  if (GameScreen* screen = openGameScreen(app_.windows())) {
    const RowText row = breakMiscRow(slotText);
    screen->messages().misc().append(
        FeedRow{clockStamp(app_.clock().now()), std::string(invitation.feedKind), row.text, row.lines});
    slotText.clear();
  }
}

void MeetingWiring::openArena(QWidget* owner) {
  app_.windows().closeNow(WindowId::Arena);
  ArenaContext context{app_.windows(), app_.mainWindow(), app_.sender(), app_.boxes(),
                       [this](const std::string& name, std::function<void(const QImage&)> done) {
                         fetchAvatars(*jobs_, app_.state().service.webApiHost, {name},
                                      [done = std::move(done)](const std::vector<QImage>& pictures) {
                                        done(pictures.front());
                                      });
                       }};
  auto* arena = new ArenaWindow(std::move(context), meetingSceneOwner(owner, app_));
  arena->show();
  arena->open();
}

void MeetingWiring::openMarriageBroker(QWidget* owner) {
  app_.windows().closeNow(WindowId::MarriageBroker);
  auto* broker = new MarriageBrokerWindow({app_.windows(), app_.mainWindow(), app_.sender(), app_.boxes()},
                                          meetingSceneOwner(owner, app_));
  broker->show();
  broker->open();
}

void MeetingWiring::openResidence(QWidget* owner) {
  app_.windows().closeNow(WindowId::Residence);
  const Clock& clock = residenceClock_ ? *residenceClock_ : app_.clock();
  auto* residence = new ResidenceWindow({app_.windows(), app_.mainWindow(), app_.sender(), app_.boxes()},
                                        clock.now().hour, alchemyDoor_, meetingSceneOwner(owner, app_));
  residence->show();
  residence->open();
}

void MeetingWiring::toggleCultivation(QWidget* owner) {
  app_.windows().closeNow(WindowId::Cultivation);
  auto* window = new CultivationWindow({app_.windows(), app_.mainWindow(), app_.sender(), app_.boxes()}, owner);
  window->show();
  window->open();
  window->raise();
}

}  // namespace qinglan
