#include "zone/rules/town_services.h"

#include <algorithm>

#include "zone/rules/bag.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/name_rules.h"

namespace qinglan::zone {
namespace {

template <typename B>
auto* firstOf(B& bag, int itemId) {
  for (auto& slot : bag)
    if (slot.id == itemId && slot.count > 0) return &slot;
  return static_cast<decltype(&bag[0])>(nullptr);
}

std::string stonesShort(long long fee, long long have) {
  return "灵石不足，需要" + std::to_string(fee) + "灵石，你只有" + std::to_string(have) + "灵石。";
}

int pick(int low, long long high, Random& random) { return random.between(low, static_cast<int>(high)); }

// "星期二" → "周二".
std::string shortDay(const std::string& weekday) {
  constexpr std::string_view kLong = "星期";
  return weekday.starts_with(kLong) ? "周" + weekday.substr(kLong.size()) : weekday;
}

std::string joined(const std::vector<std::string>& days, std::string (*name)(const std::string&)) {
  std::string out;
  for (const std::string& day : days) out += (out.empty() ? "" : "、") + name(day);
  return out;
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

bool isOpen(const OpenHours& hours, const DateTime& at) {
  const std::string_view today = weekdayName(at);
  const bool day = std::find(hours.weekdays.begin(), hours.weekdays.end(), today) != hours.weekdays.end();
  return day && at.hour >= hours.fromHour && at.hour <= hours.untilHour;
}

std::string tombClosedText(const OpenHours& hours) {
  return "还没有新的古墓发现，" + joined(hours.weekdays, shortDay) + "再来看看吧。";
}

std::string keeperClosedText(std::string_view keeper, const OpenHours& hours, const DateTime& at) {
  const std::string_view today = weekdayName(at);
  const bool workday = std::find(hours.weekdays.begin(), hours.weekdays.end(), today) != hours.weekdays.end();
  return std::string(keeper) + (workday ? "下班了" : "放假了") + "，请于" +
         joined(hours.weekdays, [](const std::string& d) { return d; }) + "的" + twoDigits(hours.fromHour) + ":00至" +
         twoDigits(hours.untilHour) + ":59再来。";
}

std::string arenaClosedText(const OpenHours& hours) {
  return "擂台使者今日不在，演武擂台" + joined(hours.weekdays, [](const std::string& d) { return d; }) + "开放。";
}

std::optional<std::string> renameRefusal(const Character& c, const GameData& data, std::string_view newName) {
  if (newName.empty()) return "要修改的道号不能为空。";
  if (!isCharacterName(newName)) return characterNameRule();
  if (newName == c.name) return "新道号与原道号相同，无需更改。";
  const ItemDef* card = data.item(data.town.renameCard);
  const std::string cardName = card != nullptr ? card->name : std::string("改名卡");
  if (firstOf(c.bag, data.town.renameCard) == nullptr) return "背包中没有" + cardName + "，无法更改道号。";
  if (c.stones < data.town.renameStones) return stonesShort(data.town.renameStones, c.stones);
  return std::nullopt;
}

void applyRename(Character& c, const GameData& data, std::string newName) {
  takeOne(c.bag, data.town.renameCard);
  c.stones -= data.town.renameStones;
  c.name = std::move(newName);
}

std::optional<std::string> passwordChangeRefusal(const Character& c, long long fee, std::string_view newPassword) {
  if (newPassword.empty()) return "要修改的密码不能为空。";
  if (newPassword.size() > kMaxPasswordBytes) return "密码不能超过" + std::to_string(kMaxPasswordBytes) + "个字符。";
  if (c.stones < fee) return stonesShort(fee, c.stones);
  return std::nullopt;
}

bool tombTooSoon(std::optional<std::int64_t> lastReward, std::int64_t now, const TownRules& rules) {
  if (!lastReward) return false;
  const std::int64_t elapsed = now - *lastReward;
  return elapsed >= 0 && elapsed < rules.tombIntervalSeconds;
}

TombFind searchTomb(Character& c, const GameData& data, Random& random) {
  const auto& rewards = data.town.tombRewards;
  int total = 0;
  for (const TombReward& r : rewards) total += r.weight;
  if (total < 1) return {false, "古墓中空空如也。"};
  int roll = random.between(1, total);
  const TombReward* chosen = &rewards.back();
  for (const TombReward& r : rewards) {
    if (roll <= r.weight) {
      chosen = &r;
      break;
    }
    roll -= r.weight;
  }
  if (chosen->itemId == 0) {
    const long long stones = pick(static_cast<int>(chosen->stones.low), chosen->stones.high, random);
    c.stones = saturatingAdd(c.stones, stones);
    return {true, "你在古墓深处探得灵石" + std::to_string(stones) + "。"};
  }
  const ItemDef& def = *data.item(chosen->itemId);
  const long long count = pick(static_cast<int>(chosen->count.low), chosen->count.high, random);
  if (!addToBag(c.bag, def, count, data.rules.stackLimit)) return {false, "背包已满，古墓中的宝物带不走。"};
  return {true, "你在古墓深处寻得" + def.name + "×" + std::to_string(count) + "。"};
}

}  // namespace qinglan::zone
