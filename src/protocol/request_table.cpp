#include "protocol/request_table.h"

#include <array>

namespace qinglan {
namespace {

using F = std::string_view;
constexpr std::array<F, 0> kNone{};
constexpr std::array<F, 1> kMachine{"机器码"};
constexpr std::array<F, 2> kCreate{"性别", "道号"};
constexpr std::array<F, 3> kUseSell{"类型", "背包ID", "数量"};
constexpr std::array<F, 1> kBagSlot{"背包ID"};
constexpr std::array<F, 1> kKind{"类型"};
constexpr std::array<F, 2> kForge{"类型", "背包ID"};
constexpr std::array<F, 2> kBuy{"物品ID", "数量"};
constexpr std::array<F, 1> kName{"道号"};
constexpr std::array<F, 1> kAgree{"是否同意"};
constexpr std::array<F, 1> kTradeContent{"交易内容"};
constexpr std::array<F, 1> kAlchemy{"炼丹材料"};
constexpr std::array<F, 1> kStones{"灵石"};
constexpr std::array<F, 1> kLeader{"队长"};
constexpr std::array<F, 1> kData{"数据"};
constexpr std::array<F, 2> kMastery{"类型", "数量"};
constexpr std::array<F, 3> kSkill{"类型", "技能编号", "数值"};
constexpr std::array<F, 1> kTarget{"对象"};
constexpr std::array<F, 1> kBoss{"BOSS名"};
constexpr std::array<F, 1> kDungeon{"副本名称"};
constexpr std::array<F, 2> kPassword{"新密码", "机器码"};

const std::array<RequestType, 47> kTable{{
    {"登录", kMachine},
    {"注册", kMachine},
    {"新建角色", kCreate},
    {"基础三属性", kNone},
    {"人物属性", kNone},
    {"灵石_背包", kNone},
    {"物品_使用出售", kUseSell},
    {"装备法宝", kBagSlot},
    {"卸下法宝", kKind},
    {"法宝_强化_修理", kForge},
    {"物品_购买", kBuy},
    {"交易申请", kName},
    {"交易_是否同意", kAgree},
    {"交易_确认", kTradeContent},
    {"交易_结算", kNone},
    {"交易_退出", kNone},
    {"炼丹", kAlchemy},
    {"挖矿游戏", kStones},
    {"队伍数据", kNone},
    {"队伍_创建", kNone},
    {"队伍_加入", kLeader},
    {"队伍_离队", kNone},
    {"队伍_踢队员", kName},
    {"队伍_取队友战力", kName},
    {"宗门_数据", kData},
    {"宗门_加入", kData},
    {"宗门_学习功法", kData},
    {"宗门_退出", kData},
    {"专精_技能属性", kNone},
    {"专精", kMastery},
    {"技能_熟练_遗忘", kSkill},
    {"战斗_挑战道友", kName},
    {"演武榜数据", kNone},
    {"演武榜_挑战", kTarget},
    {"喜结良缘", kName},
    {"喜结良缘_是否同意", kAgree},
    {"好聚好散", kNone},
    {"进入双修", kNone},
    {"双修_是否同意", kAgree},
    {"取BOSS血量", kBoss},
    {"挑战BOSS", kBoss},
    {"宗门_宗门战", kData},
    {"副本_置状态", kDungeon},
    {"副本_取结果", kDungeon},
    {"户部_更改道号", kName},
    {"户部_修改密码", kPassword},
    {"古墓", kNone},
}};

}  // namespace

std::span<const RequestType> requestTypes() { return kTable; }

std::optional<RequestType> findRequestType(std::string_view name) {
  for (const auto& t : kTable)
    if (t.name == name) return t;
  return std::nullopt;
}

}  // namespace qinglan
