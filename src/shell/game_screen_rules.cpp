#include "shell/game_screen_rules.h"

#include "core/outside_path.h"

#include <utility>

#include "protocol/text.h"
#include "protocol/wire_codec.h"

namespace qinglan {

bool townEntryRefused(std::string_view evilValue) { return leadingInteger(evilValue) > kTownEvilLimit; }

std::string chatRoomUrl(std::string_view webApiHost, std::string_view account, std::string_view password,
                        std::string_view chatSalt) {
  std::string salted(password);
  salted += chatSalt;
  std::string url(webApiHost);
  url += "/?user=";
  url += urlEncodeComponent(account);
  url += "&pass=";
  url += md5Hex(salted);
  return url;
}

AutoDungeonState autoDungeonClicked(bool nowTicked, std::string_view place) {
  if (nowTicked && !place.empty()) return {true, true};
  return {false, false};
}

std::optional<PendingNotice> takePendingNotice(PendingNotice& pending) {
  if (pending.empty()) return std::nullopt;
  PendingNotice shown = std::move(pending);
  pending.clear();
  return shown;
}

std::string backdropPicture(std::string_view name, bool animated) {
  return fileInFolder("资源/背景", name, animated ? ".gif" : ".jpg").value_or(std::string());
}

std::string randomBackdropPicture(Random& random) {
  return "资源/背景/背景_" + std::to_string(random.between(1, 3)) + ".jpg";
}

bool isWebAddress(std::string_view address) {
  const std::string lower = asciiLower(address.substr(0, 8));
  const std::size_t scheme = lower.starts_with("http://") ? 7 : lower.starts_with("https://") ? 8 : 0;
  return scheme != 0 && address.size() > scheme;
}

bool backdropClosesWorldMap(std::string_view name) { return name != "地图_背景"; }

}  // namespace qinglan
