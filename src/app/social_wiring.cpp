#include "app/social_wiring.h"

#include <QLabel>
#include <QPointer>
#include <algorithm>

#include "account/character_records.h"
#include "app/bag_wiring.h"
#include "app/character_wiring.h"
#include "app/client_app.h"
#include "app/game_screen_wiring.h"
#include "items/quantity_prompt.h"
#include "shell/avatar_fetch.h"
#include "shell/background_jobs.h"
#include "shell/game_screen.h"
#include "shell/main_window.h"
#include "social/sect_window.h"
#include "social/skills_window.h"
#include "social/team_window.h"
#include "social/teammate_window.h"
#include "startup/http_access.h"
#include "ui/mailbox_board.h"
#include "ui/resource_paths.h"
#include "ui/window_registry.h"

namespace qinglan {

SocialWiring::SocialWiring(ClientApp& app, WebPageFactory webPages)
    : app_(app), webPages_(std::move(webPages)), jobs_(std::make_unique<BackgroundJobs>(app.workers())) {
  GameScreenActions& actions = app_.gameScreen().actions();
  actions.skills = [this](QWidget* owner) { openSkills(owner); };
  actions.team = [this](QWidget* owner) { openTeam(owner); };
  actions.sect = [this](QWidget* owner) { openSect(owner); };

  MailboxBoard& board = app_.mailboxes();
  board.setHandler(Mailbox::SkillData, [this] {
    if (SkillsWindow* window = skillsWindow()) window->redraw(app_.state().inbound.skillData.document());
  });
  board.setHandler(Mailbox::TeamData, [this] {
    if (TeamWindow* window = teamWindow()) window->redraw(app_.state().inbound.teamData.document());
  });
  board.setHandler(Mailbox::TeammatePower, [this] {
    if (TeammateWindow* window = teammateWindow()) window->redraw(app_.state().inbound.teammatePower.document());
  });
  board.setHandler(Mailbox::General, [this] {
    const InboundSlots& inbound = app_.state().inbound;
    if (inbound.generalMailboxKind != "宗门_基础数据") return;
    if (SectWindow* window = sectWindow()) window->showBasicData(inbound.sectData.document());
  });
}

SocialWiring::~SocialWiring() { jobs_.reset(); }

template <typename Window>
static Window* socialWindow(const WindowRegistry& windows, WindowId id) {
  return qobject_cast<Window*>(windows.find(id));
}

SkillsWindow* SocialWiring::skillsWindow() const { return socialWindow<SkillsWindow>(app_.windows(), WindowId::Skills); }
TeamWindow* SocialWiring::teamWindow() const { return socialWindow<TeamWindow>(app_.windows(), WindowId::Team); }
TeammateWindow* SocialWiring::teammateWindow() const {
  return socialWindow<TeammateWindow>(app_.windows(), WindowId::Teammate);
}
SectWindow* SocialWiring::sectWindow() const { return socialWindow<SectWindow>(app_.windows(), WindowId::Sect); }

std::size_t SocialWiring::backgroundWork() const { return jobs_->running(); }

QWidget* SocialWiring::owner(QWidget* opener) const {
  if (GameScreen* screen = app_.gameScreen().screen()) return screen;
  return opener ? opener : app_.mainWindow().windowLayer();
}

void SocialWiring::openSkills(QWidget* opener) {
  app_.windows().closeNow(WindowId::Skills);
  ClientState& state = app_.state();
  SkillsContext context{app_.windows(), app_.mainWindow(), app_.sender(),         app_.boxes(),
                        app_.resources(), state.catalogue, state.skills, app_.bag().prompter()};
  auto* window = new SkillsWindow(context, owner(opener));
  window->show();
  window->setFocus();
}

void SocialWiring::openTeam(QWidget* opener) {
  app_.windows().closeNow(WindowId::Team);
  TeamContext context{app_.windows(),
                      app_.sender(),
                      app_.boxes(),
                      [this] {
                        GameScreen* screen = app_.gameScreen().screen();
                        return screen ? screen->header().name()->text() : QString();
                      },
                      [this] { app_.characters().toggleCharacterSheet(app_.gameScreen().screen()); },
                      [this] { openTeammate(); },
                      [this](const std::array<std::string, 3>& names) { fetchAvatars(names); }};
  auto* window = new TeamWindow(std::move(context), owner(opener));
  // A teammate's card belongs to the team window: it goes with it.
  QObject::connect(window, &Form::closing, window, [this] { app_.windows().closeNow(WindowId::Teammate); });
  window->show();
  window->setFocus();
}

void SocialWiring::openTeammate() {
  app_.windows().closeNow(WindowId::Teammate);
  const std::filesystem::path runDir = app_.resources().runDir().toStdString();
  auto* window = new TeammateWindow(owner(nullptr), &app_.windows(),
                                    [runDir](const std::string& race, long long level) {
                                      return realmName(runDir, race, level);
                                    });
  window->show();
}

void SocialWiring::openSect(QWidget* opener) {
  app_.windows().closeNow(WindowId::Sect);
  ClientState& state = app_.state();
  const std::string page = state.service.webApiHost + "/index/zongmen?user=" + urlEncode(state.credentials.account);
  SectContext context{app_.windows(),    app_.mainWindow(),         app_.sender(),
                      app_.boxes(),      app_.resources(),          state.catalogue,
                      state.playerStatus.sect, state.playerStatus.race, QString::fromStdString(page),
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
  qinglan::fetchAvatars(*jobs_, app_.state().service.webApiHost, {names.begin(), names.end()}, std::move(show),
                        EmptyName::Skip);
}

}  // namespace qinglan
