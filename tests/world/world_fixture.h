#pragma once
// The town's windows over a real game screen and main window: requests
// recorded, boxes scripted, the clock set by each test, and doors that
// record where they were asked to lead.

#include <QLabel>
#include <QPointer>
#include <string>
#include <vector>

#include "shell/game_screen_fixture.h"
#include "ui/text_wrap.h"
#include "world/town_doors.h"

namespace qinglan::test {

class WorldFixture : public GameScreenFixture {
 protected:
  struct Opened {
    std::string door;  // "forge", "service:户部", …
    QWidget* owner = nullptr;
  };

  // Every door records the visit and opens nothing.
  void recordDoors() {
    auto door = [this](const char* name) { return [this, name](QWidget* owner) { opened_.push_back({name, owner}); }; };
    doors_.forge = door("forge");
    doors_.shop = door("shop");
    doors_.mine = door("mine");
    doors_.arena = door("arena");
    doors_.marriageBroker = door("marriage");
    doors_.service = [this](QWidget* owner, const QString& keeper) {
      opened_.push_back({"service:" + keeper.toStdString(), owner});
    };
  }

  template <typename T = QWidget>
  static T* in(QWidget* window, const char* name) {
    return window ? window->findChild<T*>(QString::fromUtf8(name)) : nullptr;
  }
  static QString labelText(QWidget* window, const char* name) {
    auto* label = in<QLabel>(window, name);
    return label ? unwrappedText(*label) : QStringLiteral("<missing>");
  }
  bool functionBarShown() { return control("分组框_功能栏")->isVisible(); }

  TownDoors doors_;
  std::vector<Opened> opened_;
};

// Days of one week of March 2024, from Monday the 18th.
inline DateTime weekday(int isoDay, int hour, int minute = 0) {
  return DateTime{2024, 3, 17 + isoDay, hour, minute, 0};
}

}  // namespace qinglan::test
