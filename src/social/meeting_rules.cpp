#include "social/meeting_rules.h"

#include "protocol/json_document.h"

namespace qinglan {

std::array<std::string, 5> arenaNames(std::string_view dataText) {
  std::array<std::string, 5> names;
  JsonDocument doc;
  if (!doc.parse(dataText) || !doc.isObject()) return names;
  for (std::size_t n = 0; n < names.size(); ++n) names[n] = doc.text(std::string(kArenaPlaces[n]));
  return names;
}

std::string placeQuestion(std::string_view holder) { return "请确认您要挑战：" + std::string(holder); }

std::optional<std::string> typedName(std::string_view text) {
  if (text.empty() || text == kPartnerNameHint) return std::nullopt;
  return std::string(text);
}

std::string duelQuestion(std::string_view name) {
  return "您将挑战：" + std::string(name) + "。该操作将直接消耗一张战术，是否继续？";
}

ResidenceView residenceView(int hour) {
  if (hour < 7 || hour > 21) return {true, "夜深静，良辰时。", "仙府_夜_背景", 100};
  return {false, "仙路漫漫，怎可怠慢。", "仙府_背景", 150};
}

std::string_view invitationAnswer(int pressed) { return pressed == 0 ? "同意" : "不同意"; }

}  // namespace qinglan
