#pragma once
// What the message handlers leave for the mailbox handlers and timers. Every
// handler runs on the UI thread (the io thread waits for it), so these plain
// records need no lock.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "protocol/json_document.h"

namespace qinglan {

// The 数据 of the latest message of one kind. Its text is the get-text rule's
// (a string as it is, an object or array as compact JSON); what the
// dispatcher parsed is kept parsed, so the mailbox handler reads it without
// the text being written out and parsed again.
class DataSlot {
 public:
  DataSlot() = default;
  DataSlot(std::string text) : value_(std::move(text)) {}    // NOLINT: a slot is set from text as before
  DataSlot(const char* text) : value_(std::string(text)) {}  // NOLINT
  explicit DataSlot(JsonDocument parsed) : value_(std::move(parsed)) {}

  std::string text() const;
  // The parse: as handed on, or of the text (parsed once, when first asked).
  const JsonDocument& document() const;
  bool empty() const;
  void clear() { *this = DataSlot(); }

  friend bool operator==(const DataSlot& slot, std::string_view text) { return slot.text() == text; }

 private:
  std::variant<std::string, JsonDocument> value_;
  mutable std::optional<JsonDocument> parsedText_;
};

struct InboundSlots {
  DataSlot baseAttributes;         // 基础三属性
  DataSlot characterSheet;         // 人物属性
  std::string bagStones;           // 灵石_背包 → 灵石
  std::string bagItems;            // 灵石_背包 → 背包
  DataSlot idle;                   // 挂机
  DataSlot skillData;              // 专精_技能属性
  DataSlot teamData;               // 队伍数据
  DataSlot misc;                   // 杂项消息
  std::string dungeonName;         // 副本_置状态 → 副本名称
  std::string dungeonTime;         // 副本_置状态 → 时间
  DataSlot teammatePower;          // 队伍_取队友战力
  DataSlot marriageAsk;            // 喜结良缘_是否同意
  DataSlot dualAsk;                // 双修_是否同意
  DataSlot tradeAsk;               // 交易_是否同意
  DataSlot tradeEnter;             // 交易_进入交易
  DataSlot tradeContent;           // 交易_交易内容
  DataSlot arenaData;              // 演武榜数据
  DataSlot bossHealth;             // BOSS血量
  DataSlot sectData;               // 宗门_基础数据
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
