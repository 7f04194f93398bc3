#include "zone/rules/sects.h"

namespace qinglan::zone {
namespace {

std::string raceWord(int race) {
  switch (race) {
    case 1: return "人族";
    case 2: return "妖族";
    case 3: return "魔族";
    default: return "异族";
  }
}

}  // namespace

bool inSect(const Character& c) { return !c.sect.empty() && c.sect != kNoSect; }

ActionOutcome joinSect(Character& c, const GameData& data, std::string_view name) {
  if (inSect(c)) return refusal(kSectKind, "道友已是" + c.sect + "弟子，须先退出宗门才能另投他门。");
  const SectRule* sect = data.social.sect(std::string(name));
  if (sect == nullptr) return refusal(kSectKind, "苍澜界中并无此宗门。");
  if (sect->race != c.race) return refusal(kSectKind, sect->name + "只收" + raceWord(sect->race) + "弟子。");
  c.sect = sect->name;
  c.contribution = 0;
  return {std::string(kSectKind), std::string(kJoined), true, false};
}

ActionOutcome leaveSect(Character& c, const GameData& data, std::string_view word) {
  if (word != "退出") return refusal(kSectKind, "未知的宗门操作。");
  if (!inSect(c)) return refusal(kSectKind, "道友尚未加入宗门。");
  c.sect = std::string(kNoSect);
  c.contribution = 0;
  // Techniques are the sects' teaching: none stays with one who leaves.
  for (ItemRecord& skill : c.skills) {
    const ItemDef* def = skill.empty() ? nullptr : data.item(skill.id);
    if (def != nullptr && def->kind == "功法") skill = ItemRecord{};
  }
  ActionOutcome out{std::string(kSectKind), std::string(kLeft), true, false};
  out.pushSheet = true;
  return out;
}

ActionOutcome learnSectTechnique(Character& c, const GameData& data, std::string_view word) {
  if (word != "学习") return refusal(kSectKind, "未知的宗门操作。");
  const SectRule* sect = inSect(c) ? data.social.sect(c.sect) : nullptr;
  if (sect == nullptr) return refusal(kSectKind, "道友尚未加入宗门，无从学习宗门功法。");
  const ItemDef& technique = *data.item(sect->technique);
  ItemRecord& slot = c.skills[static_cast<std::size_t>(technique.skillSlot)];
  if (slot.id == technique.id) return refusal(kSectKind, "道友已习得" + technique.name + "，无需再学。");
  if (!slot.empty()) {
    const ItemDef* held = data.item(slot.id);
    return refusal(kSectKind, "道友已领悟" + (held != nullptr ? held->name : std::string("其他功法")) +
                                  "，须先遗忘才能学习" + technique.name + "。");
  }
  if (auto why = techniqueRefusal(c, *sect, technique)) return refusal(kSectKind, *why);
  payTechnique(c, *sect);
  slot = ItemRecord{technique.id, 0, 0, 0, 0};
  ActionOutcome out{std::string(kSectKind),
                    "道友消耗" + std::to_string(sect->techniqueCost) + "点宗门贡献，习得宗门功法" + technique.name +
                        "。",
                    true, false};
  out.pushSkills = true;
  return out;
}

const SectRule* sectTeaching(const GameData& data, int techniqueId) {
  for (const SectRule& sect : data.social.sects)
    if (sect.technique == techniqueId) return &sect;
  return nullptr;
}

std::optional<std::string> techniqueRefusal(const Character& c, const SectRule& sect, const ItemDef& technique) {
  if (!inSect(c)) return "道友尚未加入宗门，无从学习宗门功法。";
  if (c.sect != sect.name) return technique.name + "乃" + sect.name + "功法，非本门弟子不得修习。";
  if (c.contribution < sect.techniqueCost)
    return "宗门贡献不足，学习" + technique.name + "需要" + std::to_string(sect.techniqueCost) + "点贡献，道友只有" +
           std::to_string(c.contribution) + "点。";
  return std::nullopt;
}

void payTechnique(Character& c, const SectRule& sect) { c.contribution -= sect.techniqueCost; }

SectBasics sectBasics(const Character& c, const SectRule& rule, const SectRow& row, const SocialRules& rules,
                      const std::vector<std::string>& territory) {
  SectBasics b;
  b.name = rule.name;
  b.assets = std::to_string(row.assets);
  b.reputation = std::to_string(row.reputation);
  b.technique = std::to_string(rule.technique);
  b.level = std::to_string(row.level);
  b.guardian = rule.guardian;
  b.position = rules.sectPosition;
  b.contribution = std::to_string(c.contribution);
  b.task = rules.sectTask;
  std::string places;
  for (const std::string& place : territory) places += (places.empty() ? "" : "、") + place;
  if (!places.empty()) b.territory = places;
  return b;
}

}  // namespace qinglan::zone
