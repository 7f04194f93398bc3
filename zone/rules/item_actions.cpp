#include "zone/rules/item_actions.h"
#include "zone/content/economy_data.h"

#include <algorithm>

#include "protocol/text.h"
#include "zone/rules/bag.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/sects.h"

namespace qinglan::zone {
namespace {

std::string counted(const ItemDef& def, long long count) { return def.name + "×" + std::to_string(count); }

std::string countRefusal(const GameData& data) {
  return "数量必须是1到" + std::to_string(data.rules.stackLimit) + "之间的整数。";
}

ActionOutcome use(Character& c, const GameData& data, ItemRecord& slot, const ItemDef& def, long long count) {
  auto effect = data.rules.use.find(def.id);
  if (def.kindNumber != 1 || effect == data.rules.use.end()) return refusal("使用", def.name + "无法直接使用。");
  const UseEffect& e = effect->second;
  long long maxHealth = attributesOf(c, data).health;
  bool healsOnly = (e.health > 0 || e.fullHealth) && e.cultivation == 0 && e.stones == 0 && e.fortune == 0;
  if (healsOnly && c.health >= maxHealth) return refusal("使用", "你的健康已满，无需服用" + def.name + "。");

  ActionOutcome out{"使用", "你使用了" + counted(def, count), true, false};
  if (e.fullHealth || e.health > 0) {
    long long before = c.health;
    c.health = e.fullHealth ? maxHealth : saturatingAdd(c.health, e.health * count);
    if (c.health > maxHealth) c.health = maxHealth;
    out.text += "，恢复健康" + std::to_string(c.health - before);
  }
  if (e.cultivation > 0) {
    long long gain = e.cultivation * count;
    out.realmRose = gainCultivation(c, gain, data);
    out.text += "，增加修为" + std::to_string(gain);
  }
  if (e.stones > 0) {
    c.stones = saturatingAdd(c.stones, e.stones * count);
    out.text += "，获得灵石" + std::to_string(e.stones * count);
  }
  if (e.fortune != 0) {
    c.fortune += static_cast<int>(e.fortune * count);
    out.text += "，运势增加" + std::to_string(e.fortune * count);
  }
  out.text += "。";
  takeFromSlot(slot, count);
  // The feed asks for the header only after the three herbs it knows.
  out.pushHeader = e.fullHealth || e.health > 0 || e.fortune != 0 || out.realmRose;
  out.pushSheet = e.cultivation > 0 || e.fortune != 0;
  return out;
}

ActionOutcome sell(Character& c, const GameData& data, ItemRecord& slot, const ItemDef& def, long long count) {
  long long price = salePrice(def, data.rules);
  if (price <= 0) return refusal("出售", def.name + "无法出售。");
  long long gain = price * count;
  c.stones = saturatingAdd(c.stones, gain);
  takeFromSlot(slot, count);
  return {"出售", "你出售了" + counted(def, count) + "，获得灵石" + std::to_string(gain) + "。", true, false};
}

ActionOutcome open(Character& c, const GameData& data, int index, const ItemDef& def, long long count, Random& random) {
  auto rule = data.rules.open.find(def.id);
  if ((def.kindNumber != 5 && def.kindNumber != 6) || rule == data.rules.open.end())
    return refusal("打开", def.name + "无法打开。");
  long long opened = 0;
  long long stones = 0;
  std::vector<std::pair<int, long long>> gained;
  for (; opened < count; ++opened) {
    // One box at a time: its contents go in whole or the box stays shut.
    Bag trial = c.bag;
    takeFromSlot(trial[static_cast<std::size_t>(index)], 1);
    std::vector<std::pair<int, long long>> got;
    bool fits = true;
    long long boxStones =
        random.between(static_cast<int>(rule->second.stones.low), static_cast<int>(rule->second.stones.high));
    for (const ItemGrant& g : rule->second.items) {
      if (random.between(1, 100) > g.chance) continue;
      long long n = random.between(static_cast<int>(g.count.low), static_cast<int>(g.count.high));
      if (!addToBag(trial, *data.item(g.id), n, data.rules.stackLimit)) {
        fits = false;
        break;
      }
      got.emplace_back(g.id, n);
    }
    if (!fits) break;
    c.bag = trial;
    stones += boxStones;
    for (const auto& [id, n] : got) {
      auto it = std::find_if(gained.begin(), gained.end(), [id = id](const auto& p) { return p.first == id; });
      if (it == gained.end())
        gained.emplace_back(id, n);
      else
        it->second += n;
    }
  }
  if (opened == 0) return refusal("打开", "背包空间不足，无法打开" + def.name + "。");
  c.stones = saturatingAdd(c.stones, stones);
  std::string what;
  if (stones > 0) what = "灵石" + std::to_string(stones);
  for (const auto& [id, n] : gained) what += (what.empty() ? "" : "、") + counted(*data.item(id), n);
  std::string text = "你打开了" + counted(def, opened) + "，" + (what.empty() ? "里面空空如也" : "获得" + what);
  if (opened < count) text += "（背包已满，其余未打开）";
  return {"打开", text + "。", true, false};
}

// "主动技能御剑术", "功法道天心法".
std::string skillTitle(const ItemDef& skill) {
  if (skill.kind == "功法") return "功法" + skill.name;
  static constexpr const char* kSlotWords[] = {"主动技能", "被动技能", "特殊技能"};
  return kSlotWords[static_cast<std::size_t>(skill.skillSlot)] + skill.name;
}

ActionOutcome learn(Character& c, const GameData& data, ItemRecord& slot, const ItemDef& book, int skillId) {
  const ItemDef& skill = *data.item(skillId);
  ItemRecord& learned = c.skills[static_cast<std::size_t>(skill.skillSlot)];
  if (learned.id == skill.id)
    return refusal("参悟", "你已领悟" + skillTitle(skill) + "，无需再参悟" + book.name + "。");
  if (!learned.empty()) {
    const ItemDef* held = data.item(learned.id);
    std::string heldTitle = held != nullptr ? skillTitle(*held) : std::string("其他功法");
    return refusal("参悟", "你已领悟" + heldTitle + "，须先遗忘才能领悟" + skill.name + "。");
  }
  // A copy of a sect's book teaches only as the sect itself would.
  if (const SectRule* sect = sectTeaching(data, skill.id)) {
    if (auto why = techniqueRefusal(c, *sect, skill)) return refusal("参悟", *why);
    payTechnique(c, *sect);
  }
  learned = ItemRecord{skill.id, 0, 0, 0, 0};
  takeFromSlot(slot, 1);
  ActionOutcome out{"参悟", "你参悟了" + book.name + "，领悟了" + skillTitle(skill) + "。", true, false};
  out.pushBag = true;
  out.pushSkills = true;
  return out;
}

ActionOutcome comprehend(Character& c, const GameData& data, ItemRecord& slot, const ItemDef& def, long long count) {
  auto teaches = data.rules.comprehendLearns.find(def.id);
  auto rule = data.rules.comprehend.find(def.id);
  if (def.kindNumber != 4 || (rule == data.rules.comprehend.end() && teaches == data.rules.comprehendLearns.end()))
    return refusal("参悟", def.name + "无法参悟。");
  if (count != 1) return refusal("参悟", "参悟须心无旁骛，一次只能参悟一本。");
  if (teaches != data.rules.comprehendLearns.end()) return learn(c, data, slot, def, teaches->second);
  long long gain = rule->second;
  ActionOutcome out{"参悟", "你参悟了" + def.name + "，增加修为" + std::to_string(gain) + "。", true, false};
  out.realmRose = gainCultivation(c, gain, data);
  takeFromSlot(slot, 1);
  // The feed asks for nothing after comprehending.
  out.pushBag = true;
  out.pushSheet = true;
  out.pushHeader = out.realmRose;
  return out;
}

// Equipping and taking off have no answer of their own: the sheet, the bag
// and the header carry the change.
ActionOutcome withEverything(ActionOutcome out) {
  out.pushSheet = out.pushBag = out.pushHeader = true;
  return out;
}

std::optional<TreasureSlot> slotNamed(std::string_view name) {
  if (name == "武器") return TreasureSlot::Weapon;
  if (name == "服饰") return TreasureSlot::Robe;
  if (name == "特殊") return TreasureSlot::Special;
  return std::nullopt;
}

}  // namespace

std::optional<long long> parseCount(std::string_view text, long long limit) {
  if (!isDecimalDigits(text) || text.size() > 12) return std::nullopt;
  long long n = leadingInteger(text);
  if (n < 1 || n > limit) return std::nullopt;
  return n;
}

ActionOutcome useOrSell(Character& c, const GameData& data, std::string_view action, std::string_view slotText,
                        std::string_view countText, Random& random) {
  if (action != "使用" && action != "出售" && action != "打开" && action != "参悟")
    return refusal("物品", "未知的物品操作。");
  auto index = bagIndex(slotText);
  if (!index || c.bag[static_cast<std::size_t>(*index)].empty()) return refusal(action, "背包中没有这件物品。");
  auto count = parseCount(countText, data.rules.stackLimit);
  if (!count) return refusal(action, countRefusal(data));
  ItemRecord& slot = c.bag[static_cast<std::size_t>(*index)];
  const ItemDef* def = data.item(slot.id);
  if (def == nullptr) return refusal(action, "这件物品已不存在于苍澜界。");
  if (*count > slot.count) return refusal(action, def->name + "数量不足。");
  if (action == "使用") return use(c, data, slot, *def, *count);
  if (action == "出售") return sell(c, data, slot, *def, *count);
  if (action == "打开") return open(c, data, *index, *def, *count, random);
  return comprehend(c, data, slot, *def, *count);
}

ActionOutcome equipTreasure(Character& c, const GameData& data, std::string_view slotText) {
  auto index = bagIndex(slotText);
  if (!index || c.bag[static_cast<std::size_t>(*index)].empty()) return refusal("装备", "背包中没有这件法宝。");
  ItemRecord& record = c.bag[static_cast<std::size_t>(*index)];
  const ItemDef* def = data.item(record.id);
  if (def == nullptr || def->kindNumber != 2 || def->slot == TreasureSlot::None)
    return refusal("装备", "这件物品不是法宝，无法装备。");
  ItemRecord& worn = c.equipment[static_cast<std::size_t>(def->slot)];
  std::string text = "你装备了" + def->name;
  if (!worn.empty()) {
    const ItemDef* old = data.item(worn.id);
    text += "，换下了" + (old != nullptr ? old->name : std::string("旧法宝"));
  }
  std::swap(worn, record);
  clampHealth(c, data);
  return withEverything({"装备", text + "。", true, false});
}

ActionOutcome unequipTreasure(Character& c, const GameData& data, std::string_view slotName) {
  auto slot = slotNamed(slotName);
  if (!slot) return refusal("卸下", "没有这个法宝位置。");
  ItemRecord& worn = c.equipment[static_cast<std::size_t>(*slot)];
  if (worn.empty()) return refusal("卸下", "该位置没有装备法宝。");
  if (!putInBag(c.bag, worn)) return refusal("卸下", "背包已满，无法卸下法宝。");
  const ItemDef* def = data.item(worn.id);
  std::string name = def != nullptr ? def->name : std::string("法宝");
  worn = ItemRecord{};
  clampHealth(c, data);
  return withEverything({"卸下", "你卸下了" + name + "，已放入背包。", true, false});
}

ActionOutcome buyItem(Character& c, const GameData& data, std::string_view idText, std::string_view countText) {
  long long price =
      isDecimalDigits(idText) && idText.size() < 10 ? data.shopPrice(static_cast<int>(leadingInteger(idText))) : -1;
  if (price < 0) return refusal("购买", "钱万宝没有出售这件物品。");
  auto count = parseCount(countText, data.rules.stackLimit);
  if (!count) return refusal("购买", "购买" + countRefusal(data));
  const ItemDef& def = *data.item(static_cast<int>(leadingInteger(idText)));
  long long cost = 0;
  bool overflow = __builtin_mul_overflow(price, *count, &cost);
  if (overflow || cost > c.stones) {
    std::string need = overflow ? std::string("无数") : std::to_string(cost);
    return refusal("购买", "灵石不足，购买" + counted(def, *count) + "需要" + need + "灵石，你只有" +
                               std::to_string(c.stones) + "灵石。");
  }
  if (!addToBag(c.bag, def, *count, data.rules.stackLimit)) return refusal("购买", "背包空间不足，无法购买。");
  c.stones -= cost;
  return {"购买", "购买成功！花费" + std::to_string(cost) + "灵石，获得" + counted(def, *count) + "。", true, false};
}

}  // namespace qinglan::zone
