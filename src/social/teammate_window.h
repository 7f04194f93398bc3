#pragma once
// The teammate window "角色信息": one teammate's name, race, gender, realm
// and attributes from 队伍_取队友战力. Opened anew for each teammate
// clicked, so a late answer fills the newest window.

#include <map>
#include <string>

#include "social/team_rules.h"
#include "ui/form.h"

class QLabel;

namespace qinglan {

class TeammateWindow : public Form {
  Q_OBJECT
 public:
  static constexpr QSize kSize{220, 336};  // 分组框_属性
  static constexpr int kRightMargin = 50;
  static constexpr int kTop = 245;

  TeammateWindow(QWidget* owner, WindowRegistry* registry, RealmNamer realmName);

  // 标签_取队友战力 with the last 队伍_取队友战力.
  void redraw(const JsonDocument& data);

 protected:
  void escapePressed() override { close(); }

 private:
  QLabel* label(const char* name) const { return labels_.at(name); }

  RealmNamer realmName_;
  std::map<std::string, QLabel*> labels_;
};

}  // namespace qinglan
