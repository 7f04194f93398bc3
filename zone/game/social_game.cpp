// The social requests of a signed-in player: the skills window's masteries
// and skills, teams, and joining, leaving and learning in a sect.

#include <algorithm>

#include "protocol/json_document.h"
#include "zone/game/game_request.h"
#include "zone/game/zone_game.h"
#include "zone/game/zone_messages.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/sects.h"
#include "zone/rules/skills.h"
#include "zone/storage/character_commit.h"

namespace qinglan::zone {
namespace {

constexpr std::string_view kTeamKind = "队伍";

}  // namespace

bool ZoneGame::isSocialRequest(std::string_view type) {
  return type == "专精_技能属性" || type == "专精" || type == "技能_熟练_遗忘" || type == "宗门_加入" ||
         type == "宗门_退出" || type == "宗门_学习功法" || type.starts_with("队伍");
}

Reply ZoneGame::socialRequest(ConnectionId id, Character& c, const Request& r) {
  const std::string& type = r.type();
  if (type.starts_with("队伍")) return teamRequest(id, c, r);
  Reply reply;
  {
    CharacterCommit paid(store_, cause::kSkills);
    paid.track(c);
    if (payRealmInsight(c, data_) && !paid.commit()) log_.line("error: could not save the insight of " + c.name);
  }
  if (type == "专精_技能属性") {
    reply.add(id, skillsMessage(c, data_));
    return reply;
  }
  const bool skillsRequest = type == "专精" || type == "技能_熟练_遗忘";
  // The stones, the pill and the skill slots change together or not at all.
  ActionOutcome outcome = commitAction(c, skillsRequest ? cause::kSkills : cause::kSect, kStoreFailed, [&] {
    if (type == "专精") return raiseMastery(c, data_, r.field("类型"), r.field("数量"));
    if (type == "技能_熟练_遗忘") return trainOrForget(c, data_, r.field("类型"), r.field("技能编号"), r.field("数值"));
    if (type == "宗门_加入") return joinSect(c, data_, r.field("数据"));
    if (type == "宗门_退出") return leaveSect(c, data_, r.field("数据"));
    return learnSectTechnique(c, data_, r.field("数据"));
  });
  // The skills window redraws only on fresh data: it comes first, the
  // notice (which holds back what follows it) last.
  const bool skillsChanged = skillsRequest || outcome.pushSkills;
  if (outcome.changed && skillsChanged) reply.add(id, skillsMessage(c, data_));
  if (outcome.changed && outcome.pushSheet) reply.add(id, characterSheetMessage(c, data_));
  if (outcome.changed && outcome.pushHeader) reply.add(id, baseAttributesMessage(c, data_));
  if (outcome.changed && outcome.pushBag) reply.add(id, bagMessage(c));
  reply.add(id, miscMessage(outcome.kind, outcome.text));
  return reply;
}

void ZoneGame::sendTeams(Reply& reply, const std::vector<std::int64_t>& characters) {
  for (std::int64_t who : characters) {
    auto player = online(who);
    if (!player) continue;
    std::vector<std::string> names;
    if (const auto* team = teams_.teamOf(who))
      for (std::int64_t member : *team)
        if (auto p = online(member)) names.push_back(p->character->name);
    names.resize(3);
    JsonDocument doc;
    doc.setText("类型", "队伍数据");
    doc.setText("数据/队长", names[0].empty() ? "无" : names[0]);
    doc.setText("数据/队员1", names[1]);
    doc.setText("数据/队员2", names[2]);
    reply.add(player->connection, doc.toText());
  }
}

Reply ZoneGame::teamRequest(ConnectionId id, Character& c, const Request& r) {
  Reply reply;
  const std::string& type = r.type();
  auto named = [&](std::string_view field) -> std::optional<std::int64_t> {
    const Player* p = playerNamed(r.field(field));
    if (p == nullptr) return std::nullopt;
    return p->character->id;
  };
  TeamChange change;
  if (type == "队伍数据") {
    sendTeams(reply, {c.id});
    return reply;
  } else if (type == "队伍_创建") {
    change = teams_.create(c.id);
  } else if (type == "队伍_加入") {
    change = teams_.join(c.id, named("队长"));
  } else if (type == "队伍_离队") {
    change = teams_.leave(c.id);
  } else if (type == "队伍_踢队员") {
    change = teams_.kick(c.id, named("道号"));
  } else {
    const auto mate = named("道号");
    const auto* team = teams_.teamOf(c.id);
    if (!mate || team == nullptr || std::find(team->begin(), team->end(), *mate) == team->end()) {
      reply.add(id, miscMessage(kTeamKind, "队伍中没有这位道友。"));
    } else {
      reply.add(id, teammateMessage(*online(*mate)->character, data_));
    }
    return reply;
  }
  if (change.refusal) {
    reply.add(id, miscMessage(kTeamKind, *change.refusal));
    return reply;
  }
  sendTeams(reply, change.notify);
  // A member who left or was put out follows no run any more.
  send(reply, world_.teamsChanged(change.notify));
  return reply;
}

}  // namespace qinglan::zone
