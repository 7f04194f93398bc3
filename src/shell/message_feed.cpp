#include "shell/message_feed.h"

#include <utility>

#include "protocol/json_document.h"
#include "protocol/text.h"
#include "ui/text_wrap.h"

namespace qinglan {

std::optional<std::string> cultivationMessage(std::string_view idleData, std::string_view fortune, Random& random) {
  JsonDocument doc;
  if (!doc.parse(idleData)) return std::nullopt;
  return cultivationMessage(doc, fortune, random);
}

std::optional<std::string> cultivationMessage(const JsonDocument& doc, std::string_view fortune, Random& random) {
  if (!doc.isObject()) return std::nullopt;
  std::string stones = doc.text("灵石");
  std::string cultivation = doc.text("修为");
  std::string base = "苍澜界灵气充裕，获得" + stones + "灵石。";
  if (cultivation == "0") return base;
  std::string_view event = cultivationEventText(random.between(1, kCultivationEventCount));
  long long gain = saturatingAdd(leadingInteger(cultivation), leadingInteger(fortune));
  std::string message(event);
  message += "获得：" + std::to_string(gain) + "修为。";
  message += base;
  return message;
}

RowText breakRow(std::string_view given, std::size_t byteLimit, std::size_t breakAfterChars) {
  // The feed keeps a thousand rows and shows two lines of each: a zone's
  // megabyte in one message is cut before it is kept (a thousand of them
  // took the client's memory past a gigabyte).
  const std::string_view kept = firstCharacters(given, kLongestRowCharacters);
  const std::string shown = kept.size() < given.size() ? std::string(kept) + "…" : std::string(given);
  const std::string_view text = shown;
  if (gbkLength(text) <= byteLimit) return RowText{std::string(text), 1};
  auto characters = splitCharacters(text);
  if (characters.size() <= breakAfterChars) return RowText{std::string(text), 1};
  // Every character counts as one, whatever its width; the break moves back
  // to the last place that splits no word and no number from its unit.
  const QString whole = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const qsizetype before = breakBefore(whole, static_cast<qsizetype>(breakAfterChars));
  const std::size_t at = static_cast<std::size_t>(whole.left(before).toUtf8().size());
  std::string broken(text.substr(0, at));
  broken += "\r\n";
  broken += text.substr(at);
  return RowText{std::move(broken), 2};
}

bool FeedRowStore::append(FeedRow row) {
  rows_.push_back(std::move(row));
  if (rows_.size() <= capacity_) return false;
  rows_.pop_front();
  return true;
}

std::optional<FeedRow> cultivationRow(std::string_view idleData, std::string_view fortune, Random& random,
                                      std::string stamp) {
  JsonDocument idle;
  if (!idle.parse(idleData)) return std::nullopt;
  return cultivationRow(idle, fortune, random, std::move(stamp));
}

std::optional<FeedRow> cultivationRow(const JsonDocument& idle, std::string_view fortune, Random& random,
                                      std::string stamp) {
  auto message = cultivationMessage(idle, fortune, random);
  if (!message) return std::nullopt;
  RowText row = breakCultivationRow(*message);
  return FeedRow{std::move(stamp), {}, std::move(row.text), row.lines};
}

}  // namespace qinglan
