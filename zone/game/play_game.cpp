// The requests of a signed-in player and the cultivation round.

#include <algorithm>

#include "protocol/text.h"
#include "zone/connection/password_reset.h"
#include "zone/game/game_request.h"
#include "zone/game/zone_game.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/cultivation_tick.h"
#include "zone/rules/item_actions.h"
#include "zone/rules/name_rules.h"
#include "zone/rules/skills.h"
#include "zone/rules/town_services.h"

namespace qinglan::zone {
namespace {

constexpr std::string_view kNotOpen = "该功能暂未开放，敬请期待。";

std::string_view itemCause(std::string_view action) {
  if (action == "出售") return cause::kSale;
  if (action == "打开") return cause::kOpening;
  if (action == "参悟") return cause::kComprehension;
  return cause::kUse;
}

}  // namespace

Reply ZoneGame::play(ConnectionId id, const Request& r) {
  Reply reply;
  const Session& session = sessions_.at(id);
  if (session.accountKey.empty()) {
    reply.add(id, textMessage("信息框", "请先登录。"));
    return reply;
  }
  // Every request names its account and password again: both must be the
  // ones this connection signed in with.
  if (nameKey(r.account()) != session.accountKey || !sameBytes(secret_.digest(r.password()), session.passwordDigest)) {
    reply.add(id, textMessage("信息框", "账号验证失败，请重新登录。"));
    return reply;
  }
  Player& player = players_.at(session.accountKey);
  if (r.type() == "新建角色") return createCharacter(id, player, r);
  if (!player.character) {
    reply.add(id, textMessage("信息框", "请先创建角色。"));
    return reply;
  }
  return characterRequest(id, *player.character, r);
}

Reply ZoneGame::createCharacter(ConnectionId id, Player& p, const Request& r) {
  Reply reply;
  auto answer = [&](std::string_view text) {
    reply.add(id, textMessage("新建角色", text));
    return reply;
  };
  if (p.character) return answer("道友已有角色，无需重复创建。");
  std::string gender = r.field("性别");
  std::string name = r.field("道号");
  if (gender != "男" && gender != "女") return answer("请选择男修或女修。");
  if (!isCharacterName(name)) return answer(characterNameRule());
  std::string key = nameKey(name);
  if (store_.nameTaken(key)) return answer("该道号已被其他道友使用，请换一个。");
  Character c = newCharacter(name, gender, data_, random_);
  c.accountId = p.accountId;
  switch (store_.insertCharacter(c, key)) {
    case ZoneStore::Inserted::Yes: break;
    case ZoneStore::Inserted::NameTaken: return answer("该道号已被其他道友使用，请换一个。");
    case ZoneStore::Inserted::Failed:
      log_.line("error: could not store the character " + name);
      return answer("角色创建失败，请稍后再试。");
  }
  p.character = std::move(c);
  indexCharacter(p);
  online_.setName(sessions_.at(id).accountKey, name);
  log_.line("character " + name + " created for " + p.account);
  return answer("角色创建成功");
}

Reply ZoneGame::characterRequest(ConnectionId id, Character& c, const Request& r) {
  Reply reply;
  const std::string& type = r.type();
  auto settle = [&](const ActionOutcome& outcome) {
    if (outcome.changed && outcome.realmRose) reply.add(id, textMessage("渡劫", tribulationText(c, data_)));
  };
  auto refresh = [&](const ActionOutcome& outcome) {
    if (!outcome.changed) return;
    if (outcome.pushSheet) reply.add(id, characterSheetMessage(c, data_));
    if (outcome.pushBag) reply.add(id, bagMessage(c));
    if (outcome.pushHeader) reply.add(id, baseAttributesMessage(c, data_));
    if (outcome.pushSkills) reply.add(id, skillsMessage(c, data_));
  };
  if (type == "基础三属性") {
    reply.add(id, baseAttributesMessage(c, data_));
    // The client shows a notice only on an open game screen, which asks
    // for this first.
    if (Session& session = sessions_.at(id); session.resetNoticeOwed) {
      session.resetNoticeOwed = false;
      reply.add(id, textMessage("信息框", kResetSignInNotice));
    }
  } else if (type == "人物属性") {
    // The sheet the script check asks for carries its code.
    world_.answerScriptCheck(c, r.field("验证码"));
    reply.add(id, characterSheetMessage(c, data_));
  } else if (type == "灵石_背包") {
    reply.add(id, bagMessage(c));
  } else if (type == "物品_使用出售") {
    const std::string action = r.field("类型");
    ActionOutcome outcome = commitAction(c, itemCause(action), kStoreFailed, [&] {
      return useOrSell(c, data_, action, r.field("背包ID"), r.field("数量"), random_);
    });
    reply.add(id, miscMessage(outcome.kind, outcome.text));
    settle(outcome);
    refresh(outcome);
  } else if (type == "装备法宝" || type == "卸下法宝") {
    ActionOutcome outcome = commitAction(c, cause::kEquipment, kStoreFailed, [&] {
      return type == "装备法宝" ? equipTreasure(c, data_, r.field("背包ID"))
                                : unequipTreasure(c, data_, r.field("类型"));
    });
    reply.add(id, miscMessage(outcome.kind, outcome.text));
    settle(outcome);
    refresh(outcome);
  } else if (type == "物品_购买") {
    ActionOutcome outcome = commitAction(c, cause::kPurchase, kStoreFailed,
                                         [&] { return buyItem(c, data_, r.field("物品ID"), r.field("数量")); });
    reply.add(id, textMessage("物品_购买", outcome.text));
    settle(outcome);
    if (outcome.changed) reply.add(id, bagMessage(c));
  } else if (type == "户部_更改道号" || type == "户部_修改密码" || type == "古墓") {
    return townService(id, c, r);
  } else if (type == "法宝_强化_修理") {
    return forge(id, c, r);
  } else if (isSocialRequest(type)) {
    return socialRequest(id, c, r);
  } else if (type.starts_with("交易")) {
    return trade(id, c, r);
  } else if (type == "炼丹") {
    return alchemy(id, c, r);
  } else if (type == "挖矿游戏") {
    return claimMine(id, c, r);
  } else if ((type == "喜结良缘" || type == "好聚好散") && !isOpen(data_.town.broker, clock_.now())) {
    // 花月媒 keeps office hours: the client shows them, the zone holds them.
    reply.add(id, miscMessage("道侣", keeperClosedText("花月媒", data_.town.broker, clock_.now())));
  } else if (Meeting::handles(type)) {
    const auto fields = findRequestType(type)->fields;
    send(reply, meeting_.request(id, c, type, fields.empty() ? std::string() : r.field(fields.front())));
  } else if (World::handles(type)) {
    send(reply, world_.request(id, c, type, r.field(findRequestType(type)->fields.front())));
  } else {
    reply.add(id, textMessage("信息框", kNotOpen));
  }
  return reply;
}

Reply ZoneGame::tick(TickReport* report) {
  Reply reply;
  reply.messages.reserve(players_.size());
  std::vector<const Character*> progressed;
  TickReport counts;
  const unsigned turn = rounds_++ % static_cast<unsigned>(std::max(1, settings_.progressSaveRounds));
  for (auto& [key, player] : players_) {
    if (!player.character) continue;
    ++counts.players;
    Character& c = *player.character;
    TickOutcome outcome = cultivationTick(c, data_, random_, settings_.tickSeconds);
    socialTick(c, data_, settings_.tickSeconds);
    // Dual cultivation's share takes the path of every gain: saturated, and
    // the realm rises only up to the next tribulation.
    if (const long long bonus = meeting_.dualBonus(c, outcome.cultivation); bonus > 0) {
      outcome.realmRose = gainCultivation(c, bonus, data_) || outcome.realmRose;
      outcome.cultivation = saturatingAdd(outcome.cultivation, bonus);
    }
    reply.add(player.connection, idleMessage(outcome.stones, outcome.cultivation));
    if (outcome.realmRose) reply.add(player.connection, textMessage("渡劫", tribulationText(c, data_)));
    // Worn treasures change the items, which the progress rows do not hold:
    // they are written whole at the character's turn.
    if (outcome.treasuresWorn) player.itemsUnsaved = true;
    if (outcome.battle) {
      ++counts.battles;
      reply.add(player.connection, miscMessage("战斗", outcome.battle->summary, outcome.battle->transcript));
      // Drops change the bag, which the progress rows do not hold.
      if (!outcome.battle->drops.empty()) {
        save(c);
        player.itemsUnsaved = false;
        continue;
      }
    }
    if (player.saveTurn != turn) continue;
    if (player.itemsUnsaved) {
      save(c);
      player.itemsUnsaved = false;
    } else {
      progressed.push_back(&c);
    }
  }
  if (!store_.saveProgress(progressed)) log_.line("error: could not save the cultivation round");
  send(reply, world_.tick());
  send(reply, meeting_.tick());
  if (report != nullptr) *report = counts;
  return reply;
}

}  // namespace qinglan::zone
