#pragma once
// The rows of the game screen's two message lists: cultivation rows made
// from 挂机 ticks, the line-breaking of long rows, and the store that holds
// at most 1000 rows, which the list widgets mirror.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/json_document.h"
#include "protocol/random.h"

namespace qinglan {

inline constexpr int kCultivationEventCount = 56;
// Event text n, 1..56; empty outside that range.
std::string_view cultivationEventText(int n);

// The message of one 挂机 tick: the base text about spirit stones, preceded
// by a randomly picked event and the gain (修为 + fortune) when 修为 is not
// "0". Nothing for data that is not a JSON object.
std::optional<std::string> cultivationMessage(std::string_view idleData, std::string_view fortune, Random& random);
// The same from the data already parsed.
std::optional<std::string> cultivationMessage(const JsonDocument& idle, std::string_view fortune, Random& random);

struct RowText {
  std::string text;
  int lines = 1;
};
// A text longer than byteLimit bytes in GBK gets one CR LF after its
// breakAfterChars-th character and two lines; anything else stays one line.
// Characters a row keeps at most; a longer text ends in "…".
inline constexpr std::size_t kLongestRowCharacters = 300;
RowText breakRow(std::string_view text, std::size_t byteLimit, std::size_t breakAfterChars);
inline RowText breakCultivationRow(std::string_view text) { return breakRow(text, 120, 59); }
inline RowText breakMiscRow(std::string_view text) { return breakRow(text, 100, 49); }

inline constexpr int kFeedLineHeight = 34;  // pixels per text line of a row

struct FeedRow {
  std::string time;  // "hh:mm:ss"
  std::string kind;  // 类型 (misc list only)
  std::string text;  // 事件 or 内容, already broken
  int lines = 1;
  int height() const { return lines * kFeedLineHeight; }
};

// The rows of one list. Appending past the cap removes the oldest row, so a
// client idling for days keeps a bounded list; both are O(1).
class FeedRowStore {
 public:
  static constexpr std::size_t kCapacity = 1000;
  explicit FeedRowStore(std::size_t capacity = kCapacity) : capacity_(capacity) {}

  // True when the oldest row was removed to make room: the widget appends
  // the new row, then removes its first row.
  bool append(FeedRow row);

  std::size_t size() const { return rows_.size(); }
  const FeedRow& at(std::size_t i) const { return rows_.at(i); }
  const FeedRow& front() const { return rows_.front(); }
  const FeedRow& back() const { return rows_.back(); }
  void clear() { rows_.clear(); }

 private:
  std::size_t capacity_;
  std::deque<FeedRow> rows_;
};

// The cultivation list's row for a 挂机 tick handled at `stamp`.
std::optional<FeedRow> cultivationRow(std::string_view idleData, std::string_view fortune, Random& random,
                                      std::string stamp);
std::optional<FeedRow> cultivationRow(const JsonDocument& idle, std::string_view fortune, Random& random,
                                      std::string stamp);

enum class ColumnAlign { Centre, Left };
struct FeedColumn {
  std::string_view title;
  int width;
  ColumnAlign align;
};
inline constexpr FeedColumn kCultivationColumns[] = {{"时间", 80, ColumnAlign::Centre},
                                                     {"事件", 840, ColumnAlign::Left}};
inline constexpr FeedColumn kMiscColumns[] = {
    {"时间", 80, ColumnAlign::Centre}, {"类型", 60, ColumnAlign::Centre}, {"内容", 780, ColumnAlign::Left}};

}  // namespace qinglan
