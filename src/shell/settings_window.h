#pragma once
// The settings window "设置": the boss key's name and switch, the cloud
// animation and the InfoBox suppression. Every change is written to
// 配置.ini at once and, for the last two, to the values in memory.

#include "ui/form.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qinglan {

class Boxes;
class Settings;
struct UserSettings;

class SettingsWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{450, 190};

  // cloudsRunning starts (true) or stops the main window's clouds;
  // trayAvailable says what × does; without bossKeyEverywhere (Wayland) a
  // line says the boss key works only while the client has the focus.
  SettingsWindow(QWidget* owner, WindowRegistry* registry, Settings& settings, UserSettings& memory, const Boxes& boxes,
                 std::function<void(bool)> cloudsRunning, bool trayAvailable, bool bossKeyEverywhere = true);

 private:
  Settings& settings_;
  UserSettings& memory_;
  const Boxes& boxes_;
  std::function<void(bool)> cloudsRunning_;
  QLineEdit* keyBox_;
};

}  // namespace qinglan
