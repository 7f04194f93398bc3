#include "core/player_status.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace qinglan {
namespace {

std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

bool applyBaseAttributes(std::string_view dataText, BaseAttributes& attributes, PlayerStatus& status) {
  JsonDocument doc;
  return doc.parse(dataText) && applyBaseAttributes(doc, attributes, status);
}

bool applyBaseAttributes(const JsonDocument& data, BaseAttributes& attributes, PlayerStatus& status) {
  if (!data.isObject()) return false;
  attributes.document = data;
  status.fortune = attributes.text("运势");
  status.sect = attributes.text("宗门");
  status.race = attributes.text("种族");
  status.evil = attributes.text("邪心值");
  status.userGroup = attributes.text("用户组");
  return true;
}

int healthBarWidth(std::string_view health, std::string_view maximum) {
  auto current = parseNumber(health);
  auto max = parseNumber(maximum);
  if (!current || !max || *max <= 0) return 0;
  double width = std::trunc(kHealthBarFullWidth * (*current / *max));
  if (width <= 0) return 0;
  if (width >= kHealthBarFullWidth) return kHealthBarFullWidth;
  return static_cast<int>(width);
}

bool isPremiumGroup(std::string_view userGroup) { return userGroup == "VIP" || userGroup == "管理员"; }

HeaderView headerView(const BaseAttributes& attributes) {
  std::string health = attributes.text("健康");
  std::string maximum = attributes.text("血量");
  HeaderView view;
  view.name = attributes.text("道号");
  view.healthText = health + "/" + maximum;
  view.barWidth = healthBarWidth(health, maximum);
  view.showPremium = isPremiumGroup(attributes.text("用户组"));
  return view;
}

}  // namespace qinglan
