#pragma once
// Skills, the team and the sect in the running client: the game screen's
// 超级按钮_功法, 超级按钮_队伍 and 超级按钮_宗门 toggle their windows; the
// mailboxes 标签_技能属性, 标签_队伍数据, 标签_取队友战力 and 标签_通用
// redraw them; the team's avatars are fetched in the background.

#include <cstdint>
#include <memory>

#include "shell/game_screen_actions.h"

class QWidget;

namespace qinglan {

class BackgroundJobs;
class Boxes;
class ClientState;
class MailboxBoard;
class MainWindow;
class QuantityPrompter;
class RequestSender;
class ResourcePaths;
class SectWindow;
class SkillsWindow;
class TeamWindow;
class TeammateWindow;
class WindowRegistry;
class WorkerTally;

class SocialWiring {
 public:
  // Fills the game screen's skills, team and sect actions and the four
  // mailboxes.
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    ClientState& state;
    WindowRegistry& windows;
    MailboxBoard& mailboxes;
    MainWindow& mainWindow;
    Boxes& boxes;
    RequestSender& sender;
    const ResourcePaths& resources;
    QuantityPrompter& prompter;
    GameScreenActions& actions;  // skills, team and sect are filled here
    std::shared_ptr<WorkerTally> workers;
  };

  SocialWiring(Services services, WebPageFactory webPages);
  ~SocialWiring();
  SocialWiring(const SocialWiring&) = delete;
  SocialWiring& operator=(const SocialWiring&) = delete;

  // Each opens its window over the owner (the game screen).
  void openSkills(QWidget* owner);
  void openTeam(QWidget* owner);
  void openSect(QWidget* owner);
  // Closes the teammate window if open and opens it anew.
  void openTeammate();

  // The open windows, or null.
  SkillsWindow* skillsWindow() const;
  TeamWindow* teamWindow() const;
  TeammateWindow* teammateWindow() const;
  SectWindow* sectWindow() const;
  // Avatar downloads still under way on their worker threads.
  std::size_t backgroundWork() const;

 private:
  void fetchAvatars(const std::array<std::string, 3>& names);
  QWidget* owner(QWidget* opener) const;

  Services services_;
  WebPageFactory webPages_;
  std::uint64_t avatarRequests_ = 0;
  // Last, so it goes first: see GameScreenWiring.
  std::unique_ptr<BackgroundJobs> jobs_;
};

}  // namespace qinglan
