#include "world/boss_rules.h"

#include <charconv>
#include <optional>

#include "core/activity_state.h"
#include "protocol/json_document.h"
#include "world/world_places.h"

namespace qinglan {
namespace {

std::optional<long long> wholeNumber(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace

BossBar bossBar(std::string_view dataText) {
  const JsonDocument doc = JsonDocument::fromText(dataText);
  const std::string maximum = doc.text("上限");
  const std::string left = doc.text("剩余");
  BossBar bar{left + "/" + maximum, 0};
  const auto max = wholeNumber(maximum);
  const auto rest = wholeNumber(left);
  // An 上限 of 0 would divide by zero: the description leaves the bar empty.
  if (!max || !rest || *max <= 0) return bar;
  const double ratio = static_cast<double>(*rest) / static_cast<double>(*max);
  if (ratio <= 0) return bar;
  if (ratio >= 1) {
    bar.width = kBossBarFullWidth;
    return bar;
  }
  bar.width = static_cast<int>(kBossBarFullWidth * ratio);
  if (ratio > 0.0000001 && bar.width < kBossBarSliver) bar.width = kBossBarSliver;
  return bar;
}

std::string busyText(std::string_view state) { return "当前状态为 " + std::string(state) + "，请空闲后再试。"; }

TrainAction trainAction(bool scriptCheckPending, std::string_view activityState, std::string_view place) {
  if (scriptCheckPending) return TrainAction::Nothing;
  if (activityState != kIdleActivity) return TrainAction::Busy;
  return isBossPlace(place) ? TrainAction::ChallengeBoss : TrainAction::EnterDungeon;
}

SeizeAction seizeAction(std::string_view activityState, std::string_view place) {
  if (activityState != kIdleActivity) return SeizeAction::Busy;
  return isProtectedPlace(place) ? SeizeAction::Protected : SeizeAction::Ask;
}

}  // namespace qinglan
