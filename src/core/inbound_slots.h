#pragma once
// What the message handlers leave for the mailbox handlers and timers. Every
// handler runs on the UI thread (the io thread waits for it), so these plain
// records need no lock.

#include <string>

namespace qinglan {

struct InboundSlots {
  std::string baseAttributes;  // 基础三属性
  std::string characterSheet;  // 人物属性
  std::string bagStones;       // 灵石_背包 → 灵石
  std::string bagItems;        // 灵石_背包 → 背包
  std::string idle;            // 挂机
  std::string skillData;       // 专精_技能属性
  std::string teamData;        // 队伍数据
  std::string misc;            // 杂项消息
  std::string dungeonName;     // 副本_置状态 → 副本名称
  std::string dungeonTime;     // 副本_置状态 → 时间
  std::string teammatePower;   // 队伍_取队友战力
  std::string marriageAsk;     // 喜结良缘_是否同意
  std::string dualAsk;         // 双修_是否同意
  std::string tradeAsk;        // 交易_是否同意
  std::string tradeEnter;      // 交易_进入交易
  std::string tradeContent;    // 交易_交易内容
  std::string arenaData;       // 演武榜数据
  std::string bossHealth;      // BOSS血量
  std::string sectData;        // 宗门_基础数据
  std::string generalMailboxKind;  // what 标签_通用 was posted for
};

// The notice the game screen shows next; a newer one replaces it.
struct PendingNotice {
  std::string title;
  std::string text;
  bool empty() const { return title.empty() && text.empty(); }
  void clear() {
    title.clear();
    text.clear();
  }
};

}  // namespace qinglan
