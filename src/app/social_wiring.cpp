#include "app/social_wiring.h"

#include <QLabel>
#include <QPointer>
#include <algorithm>

#include "account/character_records.h"
#include "app/client_state.h"
#include "items/quantity_prompt.h"
#include "shell/avatar_fetch.h"
#include "shell/background_jobs.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "shell/scene.h"
#include "social/sect_window.h"
#include "social/skills_window.h"
#include "social/team_window.h"
#include "social/teammate_window.h"
#include "startup/http_access.h"
#include "ui/mailbox_board.h"
#include "ui/resource_paths.h"
#include "ui/window_registry.h"

namespace qinglan {

SocialWiring::SocialWiring(Services services, WebPageFactory webPages)
    : services_(std::move(services)),
      webPages_(std::move(webPages)),
      jobs_(std::make_unique<BackgroundJobs>(services_.workers)) {
  GameScreenActions& actions = services_.actions;
  actions.skills = [this](QWidget* owner) { openSkills(owner); };
  actions.team = [this](QWidget* owner) { openTeam(owner); };
  actions.sect = [this](QWidget* owner) { openSect(owner); };

  MailboxBoard& board = services_.mailboxes;
  board.setHandler(Mailbox::SkillData, [this] {
    if (SkillsWindow* window = skillsWindow()) window->redraw(services_.state.inbound.skillData.document());
  });
  board.setHandler(Mailbox::TeamData, [this] {
    if (TeamWindow* window = teamWindow()) window->redraw(services_.state.inbound.teamData.document());
  });
  board.setHandler(Mailbox::TeammatePower, [this] {
    if (TeammateWindow* window = teammateWindow()) window->redraw(services_.state.inbound.teammatePower.document());
  });
  board.setHandler(Mailbox::General, [this] {
    const InboundSlots& inbound = services_.state.inbound;
    if (inbound.generalMailboxKind != "宗门_基础数据") return;
    if (SectWindow* window = sectWindow()) window->showBasicData(inbound.sectData.document());
  });
}

SocialWiring::~SocialWiring() { jobs_.reset(); }

template <typename Window>
static Window* socialWindow(const WindowRegistry& windows, WindowId id) {
  return qobject_cast<Window*>(windows.find(id));
}

SkillsWindow* SocialWiring::skillsWindow() const {
  return socialWindow<SkillsWindow>(services_.windows, WindowId::Skills);
}
TeamWindow* SocialWiring::teamWindow() const { return socialWindow<TeamWindow>(services_.windows, WindowId::Team); }
TeammateWindow* SocialWiring::teammateWindow() const {
  return socialWindow<TeammateWindow>(services_.windows, WindowId::Teammate);
}
SectWindow* SocialWiring::sectWindow() const { return socialWindow<SectWindow>(services_.windows, WindowId::Sect); }

std::size_t SocialWiring::backgroundWork() const { return jobs_->running(); }

QWidget* SocialWiring::owner(QWidget* opener) const {
  return sceneOwner(services_.windows, opener, services_.mainWindow);
}

void SocialWiring::openSkills(QWidget* opener) {
  services_.windows.closeNow(WindowId::Skills);
  ClientState& state = services_.state;
  SkillsContext context{services_.windows,   services_.mainWindow, services_.sender, services_.boxes,
                        services_.resources, state.catalogue,      state.skills,     services_.prompter};
  auto* window = new SkillsWindow(context, owner(opener));
  window->show();
  window->setFocus();
}

void SocialWiring::openTeam(QWidget* opener) {
  services_.windows.closeNow(WindowId::Team);
  TeamContext context{services_.windows,
                      services_.sender,
                      services_.boxes,
                      [this] {
                        GameScreen* screen = openGameScreen(services_.windows);
                        return screen ? screen->header().name()->text() : QString();
                      },
                      [this] { services_.actions.characterSheet(openGameScreen(services_.windows)); },
                      [this] { openTeammate(); },
                      [this](const std::array<std::string, 3>& names) { fetchAvatars(names); }};
  auto* window = new TeamWindow(std::move(context), owner(opener));
  // A teammate's card belongs to the team window: it goes with it.
  QObject::connect(window, &Form::closing, window, [this] { services_.windows.closeNow(WindowId::Teammate); });
  window->show();
  window->setFocus();
}

void SocialWiring::openTeammate() {
  services_.windows.closeNow(WindowId::Teammate);
  const std::filesystem::path runDir = services_.resources.runDir().toStdString();
  auto* window =
      new TeammateWindow(owner(nullptr), &services_.windows,
                         [runDir](const std::string& race, long long level) { return realmName(runDir, race, level); });
  window->show();
}

void SocialWiring::openSect(QWidget* opener) {
  services_.windows.closeNow(WindowId::Sect);
  ClientState& state = services_.state;
  const std::string page = state.service.webApiHost + "/index/zongmen?user=" + urlEncode(state.credentials.account);
  SectContext context{services_.windows,
                      services_.mainWindow,
                      services_.sender,
                      services_.boxes,
                      services_.resources,
                      state.catalogue,
                      state.playerStatus.sect,
                      state.playerStatus.race,
                      QString::fromStdString(page),
                      webPages_};
  auto* window = new SectWindow(std::move(context), owner(opener));
  window->show();
  window->open();
}

void SocialWiring::fetchAvatars(const std::array<std::string, 3>& names) {
  const std::uint64_t request = ++avatarRequests_;
  QPointer<TeamWindow> window = teamWindow();
  // Runs on the UI thread, and only while this object's jobs_ lives.
  auto show = [this, request, window](const std::vector<QImage>& pictures) {
    // A later list has asked again, or the window it was for is gone.
    if (request != avatarRequests_ || !window || window->isClosed()) return;
    std::array<QImage, 3> shown;
    std::copy_n(pictures.begin(), shown.size(), shown.begin());
    window->setAvatars(shown);
  };
  qinglan::fetchAvatars(*jobs_, services_.state.service.webApiHost, {names.begin(), names.end()}, std::move(show),
                        EmptyName::Skip);
}

}  // namespace qinglan
