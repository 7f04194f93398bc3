// The arena's five places and duels by 道号: both fought by the rules of
// wandering battles, with the other player standing in for the monster.
// Neither side loses health: these are bouts, not feuds.

#include "protocol/json_document.h"
#include "zone/game/meeting.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/bag.h"
#include "zone/rules/battle.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/town_services.h"

namespace qinglan::zone {
namespace {

constexpr std::string_view kArena = "演武";
constexpr std::string_view kDuel = "切磋";

ArenaHolder holderFrom(const Character& c, const GameData& data) {
  const Attributes a = attributesOf(c, data);
  const long long attack = a.martial > a.magic ? a.martial + a.magic / 2 : a.magic + a.martial / 2;
  return ArenaHolder{c.id, c.name, a.health, attack, a.defence / 2, a.agility};
}

Monster asOpponent(const ArenaHolder& h) {
  Monster m;
  m.name = h.name;
  m.health = h.health > 0 ? h.health : 1;
  m.attack = h.attack;
  m.defence = h.defence;
  m.agility = h.agility;
  return m;
}

// The wandering battle's opening line gives way to the challenge's.
std::string boutTranscript(const BattleReport& report, const std::string& opponent, long long health,
                           const std::string& end) {
  std::string text = "你向" + opponent + "发起挑战（" + opponent + "血量" + std::to_string(health) + "）。";
  const std::size_t cut = report.transcript.find("\r\n");
  if (cut != std::string::npos) text += report.transcript.substr(cut);
  return text + "\r\n" + end;
}

int placeIndex(std::string_view place) {
  for (std::size_t n = 0; n < kArenaPlaces.size(); ++n)
    if (kArenaPlaces[n] == place) return static_cast<int>(n);
  return -1;
}

std::string rankingMessage(const ArenaRanking& ranking) {
  JsonDocument doc;
  doc.setText("类型", "演武榜数据");
  doc.setJson("数据", "{}");
  for (std::size_t n = 0; n < ranking.size(); ++n) doc.setText("数据/" + std::string(kArenaPlaces[n]), ranking[n].name);
  return doc.toText();
}

}  // namespace

void Meeting::arenaRanking(std::uint64_t to, WorldReply& out) {
  out.push_back({to, rankingMessage(meetingStore_.ranking())});
}

void Meeting::challengePlace(std::uint64_t to, Character& c, const std::string& place, WorldReply& out) {
  const MeetingRules& rules = data_.meeting;
  const int index = placeIndex(place);
  if (index < 0) return refuse(out, to, kArena, "演武榜没有这个名次。");
  if (!isOpen(data_.town.arena, clock_.now())) return refuse(out, to, kArena, arenaClosedText(data_.town.arena));
  ArenaRanking ranking = meetingStore_.ranking();
  ArenaHolder& holder = ranking[static_cast<std::size_t>(index)];
  if (holder.characterId == c.id) return refuse(out, to, kArena, "道友已是" + place + "，无需挑战。");

  int held = -1;
  for (std::size_t n = 0; n < ranking.size(); ++n)
    if (ranking[n].characterId == c.id) held = static_cast<int>(n);
  // A place below one's own is nothing to win.
  if (held >= 0 && held < index)
    return refuse(out, to, kArena,
                  "道友已是" + std::string(kArenaPlaces[static_cast<std::size_t>(held)]) + "，只可向更高的名次挑战。");
  const std::int64_t at = now();
  if (auto last = lastChallenge_.find(c.id);
      last != lastChallenge_.end() && at - last->second < rules.arenaCooldownSeconds)
    return refuse(out, to, kArena,
                  "道友刚在擂台上交过手，请" + std::to_string(rules.arenaCooldownSeconds - (at - last->second)) +
                      "秒后再来挑战。");
  if (c.stones < rules.arenaStones)
    return refuse(out, to, kArena, "灵石不足" + std::to_string(rules.arenaStones) + "，付不起擂台的挑战费。");

  const ArenaHolder me = holderFrom(c, data_);
  std::optional<OnlinePlayer> defender;
  bool won = true;
  std::string transcript;
  std::string summary;
  if (holder.characterId != 0) {
    // A holder who is here fights as they are now; one who is away as they were.
    defender = players_.online(holder.characterId);
    ArenaHolder standing = defender ? holderFrom(*defender->character, data_) : holder;
    standing.name = holder.name;
    BattleReport report = fight(attributesOf(c, data_), me.health, asOpponent(standing), rules.arenaMaxRounds, random_);
    won = report.won;
    summary = won ? "你在演武擂台击败了" + holder.name + "，夺得" + place + "！"
                  : "你在演武擂台未能胜过" + holder.name + "，" + place + "易守难攻。";
    transcript = boutTranscript(report, holder.name, standing.health, summary);
  } else {
    summary = place + "虚位以待，你登上了" + place + "！";
  }
  if (won) {
    const ArenaHolder beaten = holder;
    holder = me;
    // The beaten holder steps down to the challenger's old place, if there
    // was one (always below: higher places are refused above).
    if (held > index) ranking[static_cast<std::size_t>(held)] = beaten.characterId != 0 ? beaten : ArenaHolder{};
  }
  // The fee goes with the bout's outcome, in one transaction.
  Character paid = c;
  paid.stones -= rules.arenaStones;
  if (!commit({&paid}, cause::kArena, [&] { return !won || meetingStore_.setRanking(ranking); }))
    return refuse(out, to, kArena, "擂台一时混乱，请稍后再试。");
  c = std::move(paid);
  lastChallenge_[c.id] = at;
  // The bag first: the notice holds back what follows it.
  if (rules.arenaStones > 0) out.push_back({to, bagMessage(c)});
  out.push_back({to, miscMessage(transcript.empty() ? kArena : std::string_view("战斗"), summary, transcript)});
  if (defender) {
    const std::string theirs =
        c.name + "在演武擂台向你挑战，" + (won ? "你失守了" + place + "。" : "你守住了" + place + "。");
    out.push_back({defender->connection, miscMessage("战斗", theirs, transcript)});
  }
  arenaRanking(to, out);
}

void Meeting::duel(std::uint64_t to, Character& c, const std::string& name, WorldReply& out) {
  if (name.empty()) return refuse(out, to, kDuel, "挑战的道友道号不能为空。");
  std::optional<OnlinePlayer> other = players_.named(name);
  if (!other) return refuse(out, to, kDuel, "道友" + name + "不在线，无法挑战。");
  if (other->character->id == c.id) return refuse(out, to, kDuel, "不能挑战自己。");
  Character paid = c;
  if (!takeOne(paid.bag, data_.meeting.duelCard)) return refuse(out, to, kDuel, "背包中没有战术，无法挑战道友。");
  if (!commit({&paid}, cause::kDuel)) return refuse(out, to, kDuel, "挑战未能发起，请稍后再试。");
  c = std::move(paid);

  const Character& target = *other->character;
  const ArenaHolder standing = holderFrom(target, data_);
  const ArenaHolder me = holderFrom(c, data_);
  BattleReport report =
      fight(attributesOf(c, data_), me.health, asOpponent(standing), data_.meeting.duelMaxRounds, random_);
  const std::string summary =
      report.won ? "你与" + target.name + "切磋，技高一筹，胜了。" : "你与" + target.name + "切磋，棋差一着，败了。";
  const std::string transcript = boutTranscript(report, target.name, standing.health, summary);
  out.push_back({to, miscMessage("战斗", summary, transcript)});
  out.push_back({to, bagMessage(c)});
  const std::string theirs =
      c.name + "向你发起切磋，" + (report.won ? std::string("你败了。") : std::string("你胜了。"));
  out.push_back({other->connection, miscMessage("战斗", theirs, transcript)});
  log_.repeated("duel " + std::to_string(c.accountId),
                "duel " + c.name + " against " + target.name + (report.won ? " won" : " lost"));
}

}  // namespace qinglan::zone
