#pragma once
// The marriage broker 花月媒 and the player's residence 仙府, both scene
// windows titled "闲云城". The broker proposes by name and parts; the
// residence offers dual cultivation at night and leads to the alchemy room.

#include <functional>

#include "shell/game_screen_actions.h"
#include "shell/scene_window.h"
#include "social/meeting_rules.h"

class QLabel;
class QPushButton;

namespace qinglan {

class Boxes;
class EditBox;
class RequestSender;

struct MarriageContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  RequestSender& sender;
  const Boxes& boxes;
};

class MarriageBrokerWindow : public SceneWindow {
  Q_OBJECT
 public:
  MarriageBrokerWindow(MarriageContext context, QWidget* owner);
  void open();

 private:
  void propose();
  void partWays();

  MarriageContext context_;
  EditBox* name_ = nullptr;
};

class ResidenceWindow : public SceneWindow {
  Q_OBJECT
 public:
  // `hour`: the local hour when it opens; the window keeps its mode.
  // `alchemyRoom` opens the alchemy room; empty does nothing.
  ResidenceWindow(MarriageContext context, int hour, WindowOpener alchemyRoom, QWidget* owner);
  void open();
  bool night() const { return view_.night; }

 private:
  void enterAlchemyRoom();

  MarriageContext context_;
  ResidenceView view_;
  WindowOpener alchemyRoom_;
};

}  // namespace qinglan
