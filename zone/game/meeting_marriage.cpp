// Marriage at the broker, parting, and dual cultivation at night. The
// costs are the asking side's, taken when the partnership changes: a
// proposal left unanswered costs nothing.

#include <algorithm>

#include "zone/game/meeting.h"
#include "zone/game/world_messages.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/bag.h"

namespace qinglan::zone {
namespace {

constexpr std::string_view kPartner = "道侣";
constexpr std::string_view kDual = "双修";

int countOf(const Bag& bag, int itemId) {
  long long n = 0;
  for (const ItemRecord& slot : bag)
    if (slot.id == itemId) n += slot.count;
  return static_cast<int>(std::min<long long>(n, 1000000));
}

}  // namespace

void Meeting::propose(std::uint64_t to, Character& c, const std::string& name, WorldReply& out) {
  const MeetingRules& rules = data_.meeting;
  if (name.empty()) return refuse(out, to, kPartner, "输入的道号不能为空。");
  if (partners_.contains(c.id)) return refuse(out, to, kPartner, "道友已有道侣，不可再结良缘。");
  std::optional<OnlinePlayer> other = players_.named(name);
  if (!other) return refuse(out, to, kPartner, "道友" + name + "不在线。");
  const Character& target = *other->character;
  if (target.id == c.id) return refuse(out, to, kPartner, "不能与自己喜结良缘。");
  if (partners_.contains(target.id)) return refuse(out, to, kPartner, target.name + "已有道侣。");
  if (auto pending = proposals_.find(target.id); pending != proposals_.end())
    return refuse(out, to, kPartner,
                  pending->second.suitor == c.id && !pending->second.lapsed
                      ? "花月媒已将你的心意转告" + target.name + "，静候佳音。"
                      : target.name + "正在答复另一位道友的求亲，请稍后再来。");
  if (countOf(c.bag, rules.marriageCard) < 1) return refuse(out, to, kPartner, "背包中没有婚书。");
  if (c.stones < rules.marriageStones)
    return refuse(out, to, kPartner, "灵石不足" + std::to_string(rules.marriageStones) + "，备不下聘礼。");
  proposals_[target.id] = Proposal{c.id};
  out.push_back(
      {other->connection, textMessage("喜结良缘_是否同意", c.name + "托花月媒向你求亲，愿与你结为道侣，是否同意？")});
  out.push_back({to, miscMessage(kPartner, "花月媒已将你的心意转告" + target.name + "，静候佳音。")});
}

void Meeting::answerProposal(std::uint64_t to, Character& c, bool agreed, WorldReply& out) {
  auto asked = proposals_.find(c.id);
  if (asked == proposals_.end()) return refuse(out, to, kPartner, "没有待答复的求亲。");
  const Proposal shown = asked->second;
  proposals_.erase(asked);
  std::optional<OnlinePlayer> suitor = shown.lapsed ? std::nullopt : players_.online(shown.suitor);
  if (!suitor) return refuse(out, to, kPartner, "求亲的道友已经离去。");
  Character& s = *suitor->character;
  if (!agreed) {
    out.push_back({suitor->connection, miscMessage(kPartner, c.name + "婉拒了你的求亲。")});
    return;
  }
  const MeetingRules& rules = data_.meeting;
  // Everything is looked at again: much may have changed while the box was open.
  if (partners_.contains(c.id) || partners_.contains(s.id))
    return refuse(out, to, kPartner, "你们之中已有人结为道侣。");
  Character paid = s;
  if (countOf(paid.bag, rules.marriageCard) < 1 || paid.stones < rules.marriageStones) {
    out.push_back({suitor->connection, miscMessage(kPartner, "婚书或聘礼灵石不足，良缘未成。")});
    return refuse(out, to, kPartner, s.name + "的聘礼不足，良缘未成。");
  }
  takeOne(paid.bag, rules.marriageCard);
  paid.stones -= rules.marriageStones;
  if (!commit({&paid}, cause::kMarriage, [&] { return meetingStore_.marry(s.id, c.id); }))
    return refuse(out, to, kPartner, "良缘未成，请稍后再试。");
  s = std::move(paid);
  partners_[s.id] = c.id;
  partners_[c.id] = s.id;
  s.partner = c.name;
  c.partner = s.name;
  const std::string text = "恭喜" + s.name + "与" + c.name + "喜结良缘，结为道侣！";
  for (const auto& [conn, who] : {std::pair{suitor->connection, &s}, std::pair{to, &c}}) {
    out.push_back({conn, miscMessage(kPartner, text)});
    out.push_back({conn, characterSheetMessage(*who, data_)});
  }
  out.push_back({suitor->connection, bagMessage(s)});
  log_.repeated("partners " + std::to_string(c.accountId), "partners " + s.name + " and " + c.name);
}

void Meeting::partWays(std::uint64_t to, Character& c, WorldReply& out) {
  const MeetingRules& rules = data_.meeting;
  auto it = partners_.find(c.id);
  if (it == partners_.end()) return refuse(out, to, kPartner, "道友尚无道侣。");
  const std::int64_t otherId = it->second;
  if (countOf(c.bag, rules.partingCard) < 1) return refuse(out, to, kPartner, "背包中没有休书。");
  if (c.stones < rules.partingStones)
    return refuse(out, to, kPartner, "灵石不足" + std::to_string(rules.partingStones) + "，付不起分手费。");
  Character paid = c;
  takeOne(paid.bag, rules.partingCard);
  paid.stones -= rules.partingStones;
  if (!commit({&paid}, cause::kMarriage, [&] { return meetingStore_.part(c.id, otherId); }))
    return refuse(out, to, kPartner, "未能解除道侣关系，请稍后再试。");
  const std::string formerName = paid.partner;
  c = std::move(paid);
  c.partner.clear();
  partners_.erase(c.id);
  partners_.erase(otherId);
  dualUntil_.erase(c.id);
  dualUntil_.erase(otherId);
  out.push_back({to, miscMessage(kPartner, "你与" + formerName + "好聚好散，从此各自修行。")});
  out.push_back({to, characterSheetMessage(c, data_)});
  out.push_back({to, bagMessage(c)});
  if (auto other = players_.online(otherId)) {
    other->character->partner.clear();
    out.push_back({other->connection, miscMessage(kPartner, c.name + "与你好聚好散，从此各自修行。")});
    out.push_back({other->connection, characterSheetMessage(*other->character, data_)});
  }
}

void Meeting::inviteDual(std::uint64_t to, Character& c, WorldReply& out) {
  auto it = partners_.find(c.id);
  if (it == partners_.end()) return refuse(out, to, kDual, "道友尚无道侣，无法双修。");
  if (!isNight(clock_.now().hour, data_.meeting))
    return refuse(out, to, kDual,
                  "良辰未到：每晚" + std::to_string(data_.meeting.nightFrom) + "时至次日" +
                      std::to_string(data_.meeting.nightUntil) + "时方可双修。");
  if (dualUntil_.contains(c.id)) return refuse(out, to, kDual, "你们正在双修。");
  std::optional<OnlinePlayer> partner = players_.online(it->second);
  if (!partner) return refuse(out, to, kDual, "道侣不在线。");
  if (runHeld_ && runHeld_(c.id)) return refuse(out, to, kDual, "道友正在历练，请空闲后再来双修。");
  dualInvites_[partner->character->id] = c.id;
  out.push_back(
      {partner->connection, textMessage("双修_是否同意", "道侣" + c.name + "邀你共赴良宵，一同双修，是否同意？")});
  out.push_back({to, miscMessage(kDual, "已邀道侣" + partner->character->name + "一同双修，静候回音。")});
}

void Meeting::answerDual(std::uint64_t to, Character& c, bool agreed, WorldReply& out) {
  auto asked = dualInvites_.find(c.id);
  if (asked == dualInvites_.end()) return refuse(out, to, kDual, "没有待答复的双修邀请。");
  const std::int64_t inviterId = asked->second;
  dualInvites_.erase(asked);
  std::optional<OnlinePlayer> inviter = players_.online(inviterId);
  if (!inviter) return refuse(out, to, kDual, "道侣已经离去。");
  if (!agreed) {
    out.push_back({inviter->connection, miscMessage(kDual, c.name + "婉拒了双修之邀。")});
    return;
  }
  auto it = partners_.find(c.id);
  if (it == partners_.end() || it->second != inviterId) return refuse(out, to, kDual, "你们已不是道侣。");
  if (!isNight(clock_.now().hour, data_.meeting)) return refuse(out, to, kDual, "良辰已过，下次再来。");
  // Neither partner may be held by a run: its loop would stall on "双修".
  if (runHeld_ && runHeld_(c.id)) {
    out.push_back({inviter->connection, miscMessage(kDual, c.name + "正在历练，未能双修。")});
    return refuse(out, to, kDual, "道友正在历练，请空闲后再来双修。");
  }
  if (runHeld_ && runHeld_(inviterId)) {
    out.push_back({inviter->connection, miscMessage(kDual, c.name + "应允双修，但道友正在历练，请空闲后再邀。")});
    return refuse(out, to, kDual, "道侣正在历练，请稍后再来双修。");
  }
  const std::int64_t until = now() + data_.meeting.dualSeconds;
  dualUntil_[c.id] = until;
  dualUntil_[inviterId] = until;
  const std::string text = "你与道侣开始双修，修为精进" + std::to_string(data_.meeting.dualBonusPercent) + "%，持续" +
                           std::to_string(data_.meeting.dualSeconds / 60) + "分钟。";
  for (std::uint64_t conn : {to, inviter->connection}) {
    out.push_back({conn, miscMessage(kDual, text)});
    out.push_back({conn, dungeonStateMessage(kDual, data_.meeting.dualSeconds)});
  }
}

}  // namespace qinglan::zone
