#pragma once
// Players meeting players in the running client: the town's arena keeper
// and 花月媒 open the arena and the marriage broker, the game screen's
// 超级按钮_修炼 and 超级按钮_仙府 the cultivation window and the residence;
// 标签_演武榜数据 redraws the arena, and the two forwarded invitations (a
// proposal, dual cultivation) are answered whatever window is open.

#include <memory>
#include <string>
#include "world/town_doors.h"

#include "shell/game_screen_actions.h"

class QWidget;

namespace qinglan {

class ArenaWindow;
class BackgroundJobs;
class Boxes;
class ClientState;
class Clock;
struct Invitation;
class MailboxBoard;
class MainWindow;
class RequestSender;
class WindowRegistry;
class WorkerTally;

class MeetingWiring {
 public:
  // What the wiring uses, and the other wirings' parts it fills, so the
  // order the client builds them in is the order their references allow.
  struct Services {
    ClientState& state;
    WindowRegistry& windows;
    MailboxBoard& mailboxes;
    MainWindow& mainWindow;
    Boxes& boxes;
    RequestSender& sender;
    const Clock& clock;
    GameScreenActions& actions;  // cultivation is filled here
    TownDoors& doors;            // and the arena's, broker's and residence's doors
    std::shared_ptr<WorkerTally> workers;
  };

  explicit MeetingWiring(Services services);
  ~MeetingWiring();
  MeetingWiring(const MeetingWiring&) = delete;
  MeetingWiring& operator=(const MeetingWiring&) = delete;

  // The residence's door to the alchemy room (the client app fills it).
  WindowOpener& alchemyDoor() { return alchemyDoor_; }
  // The clock the residence reads its hour from; the client's own unless a
  // test or the screenshot tour sets another.
  void setResidenceClock(const Clock* clock) { residenceClock_ = clock; }

  void openArena(QWidget* owner);
  void openMarriageBroker(QWidget* owner);
  void openResidence(QWidget* owner);
  void toggleCultivation(QWidget* owner);
  ArenaWindow* arenaWindow() const;

 private:
  void answer(const Invitation& invitation, std::string& slotText);

  Services services_;
  WindowOpener alchemyDoor_;
  const Clock* residenceClock_ = nullptr;
  // Last, so it goes first: avatar downloads still running are cut off.
  std::unique_ptr<BackgroundJobs> jobs_;
};

}  // namespace qinglan
