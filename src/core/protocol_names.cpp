#include "core/protocol_names.h"

namespace qinglan {
namespace {

constexpr std::array<std::string_view, kMessageKindCount> kMessageNames{
    "连接",
    "注册",
    "登录",
    "下线",
    "新建角色",
    "基础三属性",
    "人物属性",
    "灵石_背包",
    "挂机",
    "渡劫",
    "物品_购买",
    "专精_技能属性",
    "队伍数据",
    "信息框",
    "杂项消息",
    "副本_置状态",
    "副本_取结果",
    "取_排行榜",
    "队伍_取队友战力",
    "喜结良缘_是否同意",
    "双修_是否同意",
    "交易_是否同意",
    "交易_进入交易",
    "交易_交易内容",
    "演武榜数据",
    "BOSS血量",
    "宗门_基础数据",
};

constexpr std::array<std::string_view, kMailboxCount> kMailboxNames{
    "标签_通用",          "标签_BOSS血量",      "标签_演武榜数据",        "标签_交易内容",   "标签_交易_进入交易",
    "标签_交易_是否同意", "标签_双修_是否同意", "标签_喜结良缘_是否同意", "标签_取队友战力", "标签_热键",
    "标签_排行榜",        "标签_杂项消息反馈",  "标签_基础三属性",        "标签_人物属性",   "标签_断开调用",
    "标签_队伍数据",      "标签_技能属性",      "标签_背包解析",          "标签_修炼消息",
};

constexpr std::array<WindowId, 23> kSignOffCloses{
    WindowId::GameScreen,     WindowId::CharacterCreation,
    WindowId::Reincarnation,  WindowId::CharacterSheet,
    WindowId::Teammate,       WindowId::Bag,
    WindowId::Trade,          WindowId::Shop,
    WindowId::Forge,          WindowId::Sect,
    WindowId::Skills,         WindowId::Team,
    WindowId::Cultivation,    WindowId::Arena,
    WindowId::Boss,           WindowId::WorldMap,
    WindowId::Alchemy,        WindowId::Mining,
    WindowId::MarriageBroker, WindowId::Residence,
    WindowId::Town,           WindowId::Service,
    WindowId::ActivityPage,
};

}  // namespace

std::string_view messageName(MessageKind kind) { return kMessageNames[static_cast<std::size_t>(kind)]; }

std::optional<MessageKind> findMessageKind(std::string_view name) {
  for (std::size_t i = 0; i < kMessageNames.size(); ++i)
    if (kMessageNames[i] == name) return static_cast<MessageKind>(i);
  return std::nullopt;
}

std::string_view mailboxName(Mailbox box) { return kMailboxNames[static_cast<std::size_t>(box)]; }

const std::array<WindowId, 23>& windowsClosedOnSignOff() { return kSignOffCloses; }

}  // namespace qinglan
