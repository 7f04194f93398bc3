#pragma once
// What a player's action came to: the message they hear and which records
// the zone sends behind it.

#include <string>
#include <string_view>

namespace qinglan::zone {

struct ActionOutcome {
  std::string kind;  // the 杂项消息 kind
  std::string text;  // its 内容
  bool changed = false;
  bool realmRose = false;
  // Fresh records the zone sends behind the message because the client
  // does not ask for them after this kind: 人物属性, 灵石_背包, 基础三属性.
  bool pushSheet = false;
  bool pushBag = false;
  bool pushHeader = false;
  bool pushSkills = false;   // 专精_技能属性: a skill was learnt
  bool storeFailed = false;  // the change was undone: the database did not take it
};

// The one way an action says no: the player hears `text` under `kind`, and
// nothing changed.
inline ActionOutcome refusal(std::string_view kind, std::string text) {
  return {std::string(kind), std::move(text), false, false};
}

}  // namespace qinglan::zone
