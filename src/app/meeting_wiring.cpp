#include "app/meeting_wiring.h"

#include "app/client_state.h"
#include "core/request_envelope.h"
#include "protocol/timestamp_format.h"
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
namespace {}  // namespace

MeetingWiring::MeetingWiring(Services services)
    : services_(std::move(services)), jobs_(std::make_unique<BackgroundJobs>(services_.workers)) {
  GameScreenActions& actions = services_.actions;
  actions.cultivation = [this](QWidget* owner) { toggleCultivation(owner); };
  actions.residence = [this](QWidget* owner) { openResidence(owner); };
  services_.doors.arena = [this](QWidget* owner) { openArena(owner); };
  services_.doors.marriageBroker = [this](QWidget* owner) { openMarriageBroker(owner); };
  MailboxBoard& board = services_.mailboxes;
  board.setHandler(Mailbox::ArenaData, [this] {
    if (ArenaWindow* arena = arenaWindow()) arena->showRanking(services_.state.inbound.arenaData.text());
  });
  board.setHandler(Mailbox::MarriageAsk, [this] {
    std::string text = services_.state.inbound.marriageAsk.text();
    answer(kProposal, text);
    services_.state.inbound.marriageAsk = DataSlot(std::move(text));
  });
  board.setHandler(Mailbox::DualAsk, [this] {
    std::string text = services_.state.inbound.dualAsk.text();
    answer(kDualInvitation, text);
    services_.state.inbound.dualAsk = DataSlot(std::move(text));
  });
}

MeetingWiring::~MeetingWiring() = default;

ArenaWindow* MeetingWiring::arenaWindow() const {
  return qobject_cast<ArenaWindow*>(services_.windows.find(WindowId::Arena));
}

void MeetingWiring::answer(const Invitation& invitation, std::string& slotText) {
  // No window owns the question: it comes whatever the player is doing.
  const int pressed = services_.boxes.infoBox(nullptr, toQString(invitation.title),
                                              toQString(std::string_view(slotText)), toQString(invitation.buttons));
  services_.sender.send(invitation.reply, {invitationAnswer(pressed)});
  if (GameScreen* screen = openGameScreen(services_.windows)) {
    const RowText row = breakMiscRow(slotText);
    screen->messages().misc().append(
        FeedRow{clockStamp(services_.clock.now()), std::string(invitation.feedKind), row.text, row.lines});
    slotText.clear();
  }
}

void MeetingWiring::openArena(QWidget* owner) {
  services_.windows.closeNow(WindowId::Arena);
  ArenaContext context{services_.windows, services_.mainWindow, services_.sender, services_.boxes,
                       [this](const std::string& name, std::function<void(const QImage&)> done) {
                         fetchAvatars(*jobs_, services_.state.service.webApiHost, {name},
                                      [done = std::move(done)](const std::vector<QImage>& pictures) {
                                        done(pictures.front());
                                      });
                       }};
  auto* arena = new ArenaWindow(std::move(context), sceneOwner(services_.windows, owner, services_.mainWindow));
  arena->show();
  arena->open();
}

void MeetingWiring::openMarriageBroker(QWidget* owner) {
  services_.windows.closeNow(WindowId::MarriageBroker);
  auto* broker = new MarriageBrokerWindow({services_.windows, services_.mainWindow, services_.sender, services_.boxes},
                                          sceneOwner(services_.windows, owner, services_.mainWindow));
  broker->show();
  broker->open();
}

void MeetingWiring::openResidence(QWidget* owner) {
  services_.windows.closeNow(WindowId::Residence);
  const Clock& clock = residenceClock_ ? *residenceClock_ : services_.clock;
  auto* residence =
      new ResidenceWindow({services_.windows, services_.mainWindow, services_.sender, services_.boxes},
                          clock.now().hour, alchemyDoor_, sceneOwner(services_.windows, owner, services_.mainWindow));
  residence->show();
  residence->open();
}

void MeetingWiring::toggleCultivation(QWidget* owner) {
  services_.windows.closeNow(WindowId::Cultivation);
  auto* window =
      new CultivationWindow({services_.windows, services_.mainWindow, services_.sender, services_.boxes}, owner);
  window->show();
  window->open();
  window->raise();
}

}  // namespace qinglan
