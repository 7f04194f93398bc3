#pragma once
// The boss window "活动": what the player sees at a place chosen on the
// world map. The place's backdrop, 按钮_历练 (train there, or fight the
// boss at 龙 and 凤), 按钮_攻占 (a sect war) and 按钮_离开; at the two boss
// places also the boss's health as a bar and as 剩余/上限.

#include <string>

#include "core/activity_state.h"
#include "ui/form.h"
#include "world/script_check_state.h"

class QFrame;
class QLabel;
class QPushButton;

namespace qinglan {

class Boxes;
class MainWindow;
class PictureBox;
class RequestSender;

struct BossWindowContext {
  WindowRegistry& windows;
  MainWindow& mainWindow;
  const Boxes& boxes;
  RequestSender& sender;
  const ActivityState& activity;  // its place is this window's place
  const ScriptCheckState& scriptCheck;
};

class BossWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{1024, 768};

  // Opens at the activity place: the backdrop, the function bar and the
  // message area hidden, and at a boss place the health asked for.
  BossWindow(BossWindowContext context, QWidget* owner);

  const std::string& place() const { return place_; }
  // Mailbox 标签_BOSS血量 with the slot's text; only at a boss place.
  void showHealth(const std::string& dataText);

 protected:
  void escapePressed() override { close(); }

 private:
  void buildHealthBar();
  void train();
  void seize();

  BossWindowContext context_;
  std::string place_;
  PictureBox* frame_ = nullptr;
  QLabel* healthText_ = nullptr;
  QFrame* barSlot_ = nullptr;
  PictureBox* bar_ = nullptr;
  QPushButton* trainButton_ = nullptr;
};

}  // namespace qinglan
