// The world's dispatch, the training runs, the tribulation and the script
// check.

#include "zone/game/world.h"

#include <algorithm>

#include "protocol/random_code.h"
#include "zone/game/world_messages.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/bag.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/sects.h"

namespace qinglan::zone {
namespace {

constexpr std::string_view kRunKind = "历练";     // refusals and notices about runs
constexpr std::string_view kResultKind = "副本";  // a run's result, with its log
// The script check's code: four of digits and both cases, as the client's
// check window shows one.
constexpr int kCheckCodeLength = 4;
constexpr unsigned kCheckCodeKinds = code_kinds::kDigits | code_kinds::kLower | code_kinds::kUpper;

// Days from 1970-01-01 of a civil date (Howard Hinnant's algorithm).
std::int64_t daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - static_cast<int>(era * 400);
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

std::string itemName(const GameData& data, int id) {
  const ItemDef* def = data.item(id);
  return def ? def->name : std::to_string(id);
}

}  // namespace

std::int64_t zoneSeconds(const DateTime& at) {
  return daysFromCivil(at.year, at.month, at.day) * 86400 + at.hour * 3600 + at.minute * 60 + at.second;
}

World::World(const GameData& data, ZoneStore& store, const Clock& clock, Random& random, ZoneLog& log,
             PlayerDirectory& players)
    : data_(data),
      store_(store),
      worldStore_(store.database()),
      clock_(clock),
      random_(random),
      log_(log),
      players_(players) {
  if (!worldStore_.ready()) log_.line("error: the world's tables could not be made");
}

bool World::handles(std::string_view type) {
  return type == "副本_置状态" || type == "副本_取结果" || type == "取BOSS血量" || type == "挑战BOSS" ||
         type == "宗门_宗门战" || type == "宗门_数据";
}

std::int64_t World::now() const { return zoneSeconds(clock_.now()); }

void World::refuse(WorldReply& out, std::uint64_t to, std::string_view text) const {
  out.push_back({to, miscMessage(kRunKind, text)});
}

std::string World::activityOf(std::int64_t characterId) const {
  auto it = runs_.find(characterId);
  return it == runs_.end() ? std::string(kIdleState) : it->second.state;
}

void World::answerScriptCheck(const Character& c, std::string_view code) {
  auto it = checks_.find(c.id);
  if (it == checks_.end() || it->second.code.empty() || code != it->second.code) return;
  checks_.erase(it);
}

std::optional<std::string> World::heldBy(std::int64_t characterId) const {
  if (auto it = runs_.find(characterId); it != runs_.end()) return it->second.state;
  if (outside_) return outside_(characterId);
  return std::nullopt;
}

bool World::admits(const TrainingPlace& place, const Character& c, const Character* leader) const {
  if (!place.sectOnly) return true;
  return inSect(c) && (leader == nullptr || c.sect == leader->sect);
}

WorldReply World::request(std::uint64_t to, Character& c, std::string_view type, std::string_view value) {
  WorldReply out;
  endDueWars(out);
  const std::string field(value);
  if (type == "副本_置状态") {
    enterRun(to, c, field, out);
  } else if (type == "副本_取结果") {
    collectRun(to, c, field, out);
  } else if (type == "取BOSS血量") {
    bossHealth(to, c, field, out);
  } else if (type == "挑战BOSS") {
    challengeBoss(to, c, field, out);
  } else if (type == "宗门_宗门战") {
    seize(to, c, field, out);
  } else if (type == "宗门_数据") {
    sectData(to, c, out);
  }
  return out;
}

WorldReply World::tick() {
  WorldReply out = std::move(pending_);
  pending_.clear();
  endDueWars(out);
  return out;
}

void World::signedOut(const Character& c) {
  stopWatching(c.id);
  for (auto& [place, war] : wars_) std::erase_if(war.fighters, [&](const Fighter& f) { return f.characterId == c.id; });
  auto it = runs_.find(c.id);
  if (it == runs_.end()) return;
  Run run = std::move(it->second);
  runs_.erase(it);
  for (std::int64_t member : run.members) {
    runs_.erase(member);
    if (auto p = players_.online(member)) {
      pending_.push_back({p->connection, dungeonStateMessage(kIdleState, 0)});
      pending_.push_back({p->connection, miscMessage(kRunKind, "队长已离去，此番历练作罢。")});
    }
  }
  if (run.leader != 0) {
    auto leader = runs_.find(run.leader);
    if (leader != runs_.end()) std::erase(leader->second.members, c.id);
  }
}

WorldReply World::teamsChanged(const std::vector<std::int64_t>& characters) {
  WorldReply out;
  for (std::int64_t id : characters) {
    auto it = runs_.find(id);
    if (it == runs_.end() || it->second.state != kMemberState) continue;
    const std::int64_t leader = it->second.leader;
    const std::vector<std::int64_t> team = teams_ ? teams_->membersLedBy(leader) : std::vector<std::int64_t>{};
    if (std::find(team.begin(), team.end(), id) != team.end()) continue;
    runs_.erase(it);
    if (auto run = runs_.find(leader); run != runs_.end()) std::erase(run->second.members, id);
    if (auto p = players_.online(id)) {
      out.push_back({p->connection, dungeonStateMessage(kIdleState, 0)});
      out.push_back({p->connection, miscMessage(kRunKind, "道友已不在队中，此番历练作罢。")});
    }
  }
  return out;
}

World::Gain World::rollItems(const std::vector<WorldGrant>& grants) {
  Gain gain;
  for (const WorldGrant& g : grants) {
    if (random_.between(1, 100) > g.chance) continue;
    const long long count = random_.between(static_cast<int>(g.low), static_cast<int>(g.high));
    gain.items.emplace_back(g.id, count);
  }
  return gain;
}

World::Settled World::settle(Character& c, const Gain& gain) const {
  Settled s;
  c.stones = saturatingAdd(c.stones, gain.stones);
  s.realmRose = gainCultivation(c, gain.cultivation, data_);
  for (const auto& [id, count] : gain.items) {
    const ItemDef* def = data_.item(id);
    if (def && addToBag(c.bag, *def, count, data_.rules.stackLimit)) {
      s.itemsAdded = true;
    } else {
      s.itemsLost = true;
    }
  }
  return s;
}

std::string World::gainText(const Gain& gain, const Settled& settled) const {
  std::string text = "灵石" + std::to_string(gain.stones) + "、修为" + std::to_string(gain.cultivation);
  for (const auto& [id, count] : gain.items) text += "、" + itemName(data_, id) + "×" + std::to_string(count);
  if (settled.itemsLost) text += "（包裹已满，部分物品未能带回）";
  return text;
}

bool commitCopies(ZoneStore& store, PlayerDirectory& players, const std::vector<const Character*>& copies,
                  std::string_view why, const std::function<bool()>& alsoInside) {
  std::vector<CharacterChange> changes;
  for (const Character* c : copies) {
    auto original = players.online(c->id);
    changes.push_back({c, original ? original->character : nullptr});
  }
  return store.commitChanges(changes, why, alsoInside);
}

bool World::commit(const std::vector<const Character*>& characters, std::string_view why,
                   const std::function<bool()>& alsoInside) {
  if (commitCopies(store_, players_, characters, why, alsoInside)) return true;
  log_.line("error: could not store a result of the world");
  return false;
}

bool World::scriptCheckHolds(const Character& c, std::uint64_t to, WorldReply& out) {
  const int limit = data_.rules.scriptCheckRuns;
  if (limit <= 0) return false;
  CheckCount& count = checks_[c.id];
  if (count.runs < limit) return false;
  // Said again with the same code each time: a client started afresh
  // learns it too.
  if (count.code.empty()) {
    count.code = randomCode(kCheckCodeLength, kCheckCodeKinds, random_);
    out.push_back({to, scriptCheckMessage("道友已连续历练" + std::to_string(count.runs) +
                                              "次，请在大陆点击闲云城完成脚本检测，并查看一次人物属性后再来历练。",
                                          count.code)});
  } else {
    out.push_back(
        {to, scriptCheckMessage("脚本检测尚未完成：请在大陆点击闲云城完成检测，并查看一次人物属性后再来历练。",
                                count.code)});
  }
  return true;
}

bool World::tribulationReady(const Character& c) const {
  const int gate = data_.world.nextGate(c.level);
  if (gate == 0 || c.level != gate - 1) return false;
  return c.cultivation >= data_.thresholds[static_cast<std::size_t>(gate - 1)];
}

void World::enterRun(std::uint64_t to, Character& c, const std::string& name, WorldReply& out) {
  if (auto it = runs_.find(c.id); it != runs_.end()) {
    // The state stays; the client hears it again with the time left.
    refuse(out, to, "道友正忙于" + it->second.state + "，请空闲后再试。");
    out.push_back({to, dungeonStateMessage(it->second.state, std::max<std::int64_t>(0, it->second.endsAt - now()))});
    return;
  }
  if (auto held = heldBy(c.id)) return refuse(out, to, "道友正忙于" + *held + "，请空闲后再试。");
  const TribulationRule& tribulation = data_.world.tribulation;
  const bool isTribulation = name == tribulation.place;
  const TrainingPlace* place = data_.world.place(name);
  if (!place && !isTribulation) return refuse(out, to, "此地无法历练。");
  if (place && !admits(*place, c, nullptr)) return refuse(out, to, "道友尚未加入宗门，不能进入宗门试炼之地。");
  if (isTribulation && !tribulationReady(c)) {
    if (data_.world.nextGate(c.level) == 0) return refuse(out, to, "道友已至修行之巅，无劫可渡。");
    return refuse(out, to, "道友修为尚未圆满，天劫未至。");
  }
  if (scriptCheckHolds(c, to, out)) return;

  const int seconds = isTribulation ? tribulation.seconds : place->seconds;
  Run run{name, name, now() + seconds, 0, {}};
  if (teams_ && place) takeMembers(c, *place, run, out);
  runs_[c.id] = std::move(run);
  countRun(c.id);
  out.push_back({to, dungeonStateMessage(name, seconds)});
}

void World::takeMembers(const Character& leader, const TrainingPlace& place, Run& run, WorldReply& out) {
  for (std::int64_t member : teams_->membersLedBy(leader.id)) {
    auto p = players_.online(member);
    if (member == leader.id || !p || heldBy(member)) continue;
    if (!admits(place, *p->character, &leader)) {
      out.push_back({p->connection, miscMessage(kRunKind, "【" + place.name + "】乃" + leader.sect +
                                                              "弟子试炼之地，道友不能随队进入。")});
      continue;
    }
    // A member held by its own script check stays behind: its runs count.
    if (scriptCheckHolds(*p->character, p->connection, out)) continue;
    runs_[member] = Run{std::string(kMemberState), place.name, run.endsAt, leader.id, {}};
    run.members.push_back(member);
    countRun(member);
    out.push_back({p->connection, dungeonStateMessage(kMemberState, run.endsAt - now())});
  }
}

void World::collectRun(std::uint64_t to, Character& c, const std::string& name, WorldReply& out) {
  auto it = runs_.find(c.id);
  if (it == runs_.end() || it->second.state == kSectWarState) {
    refuse(out, to, "道友此刻并未历练。");
    if (it == runs_.end()) out.push_back({to, dungeonStateMessage(kIdleState, 0)});
    return;
  }
  Run& run = it->second;
  if (run.state == kMemberState) return refuse(out, to, "请等待队长结算。");
  const std::int64_t left = run.endsAt - now();
  if (name != run.state || left > 0) {
    refuse(out, to, name != run.state ? "所报历练之地不符。" : "历练尚未结束，还需" + std::to_string(left) + "息。");
    out.push_back({to, dungeonStateMessage(run.state, std::max<std::int64_t>(0, left))});
    return;
  }
  if (run.place == data_.world.tribulation.place) return finishTribulation(to, c, out);

  const TrainingPlace& place = *data_.world.place(run.place);
  Gain gain = rollItems(place.items);
  gain.stones = random_.between(static_cast<int>(place.stonesLow), static_cast<int>(place.stonesHigh));
  gain.cultivation = random_.between(static_cast<int>(place.cultivationLow), static_cast<int>(place.cultivationHigh));

  // The leader and the members still with the run share the same gain: a
  // member only while still in the leader's team and taken by the place.
  struct Share {
    OnlinePlayer player;
    Character copy;
    Settled settled;
  };
  std::vector<Share> shares;
  std::vector<OnlinePlayer> turnedAway;
  shares.push_back({{&c, to}, c, {}});
  const std::vector<std::int64_t> team = teams_ ? teams_->membersLedBy(c.id) : std::vector<std::int64_t>{};
  for (std::int64_t member : run.members) {
    auto p = players_.online(member);
    auto held = runs_.find(member);
    if (!p || held == runs_.end() || held->second.state != kMemberState || held->second.leader != c.id) continue;
    if (std::find(team.begin(), team.end(), member) != team.end() && admits(place, *p->character, &c)) {
      shares.push_back({*p, *p->character, {}});
    } else {
      turnedAway.push_back(*p);
    }
  }
  std::vector<const Character*> copies;
  for (Share& s : shares) {
    s.settled = settle(s.copy, gain);
    copies.push_back(&s.copy);
  }
  if (!commit(copies, cause::kReward)) return refuse(out, to, "结算失败，请稍后再试。");

  const std::vector<std::int64_t> members = run.members;
  runs_.erase(it);
  for (std::int64_t member : members) runs_.erase(member);
  for (const OnlinePlayer& p : turnedAway) {
    out.push_back({p.connection, dungeonStateMessage(kIdleState, 0)});
    out.push_back({p.connection, miscMessage(kRunKind, "道友已不在队中，此番历练并无所得。")});
  }
  for (Share& s : shares) {
    *s.player.character = std::move(s.copy);
    const Character& who = *s.player.character;
    const std::string gained = gainText(gain, s.settled);
    const std::string summary = "【" + place.name + "】历练归来，获得" + gained + "。";
    const std::string log = "进入【" + place.name + "】历练。\r\n历经" + std::to_string(place.seconds) +
                            "息，斩妖除魔，满载而归。\r\n获得" + gained + "。";
    out.push_back({s.player.connection, textMessage("副本_取结果", summary)});
    out.push_back({s.player.connection, dungeonStateMessage(kIdleState, 0)});
    out.push_back({s.player.connection, miscMessage(kResultKind, summary, log)});
    if (s.settled.itemsAdded) out.push_back({s.player.connection, bagMessage(who)});
    if (s.settled.realmRose) out.push_back({s.player.connection, textMessage("渡劫", tribulationText(who, data_))});
  }
}

void World::finishTribulation(std::uint64_t to, Character& c, WorldReply& out) {
  const TribulationRule& rule = data_.world.tribulation;
  Character copy = c;
  const bool ready = tribulationReady(copy);
  const bool passed = ready && random_.between(1, 100) <= rule.successPercent;
  if (passed) {
    copy.level = data_.world.nextGate(copy.level);
    copy.level = reachableLevel(copy.level, copy.cultivation, data_);
    copy.health = attributesOf(copy, data_).health;
  } else if (ready) {
    const long long maximum = attributesOf(copy, data_).health;
    copy.health = std::max<long long>(1, copy.health - maximum * rule.failHealthPercent / 100);
  }
  if (ready && !commit({&copy}, cause::kReward)) return refuse(out, to, "结算失败，请稍后再试。");
  runs_.erase(c.id);
  c = std::move(copy);
  const std::string text = passed  ? "渡劫功成，道友突破至【" + realmName(data_, c.race, c.level) + "】。"
                           : ready ? "天劫之威不可测，道友渡劫失败，元气大伤。"
                                   : "天劫已散，道友此番未能渡劫。";
  out.push_back({to, textMessage("副本_取结果", text)});
  out.push_back({to, dungeonStateMessage(kIdleState, 0)});
  if (passed) {
    // The header learns the new realm's health; the notice follows.
    out.push_back({to, baseAttributesMessage(c, data_)});
    out.push_back({to, textMessage("渡劫", tribulationText(c, data_))});
  } else {
    out.push_back({to, miscMessage(kResultKind, text, "引动天劫，九道雷霆当空而落。\r\n" + text)});
  }
}

}  // namespace qinglan::zone
