#include "world/service_rules.h"

#include "protocol/text.h"

namespace qinglan {

KeeperLayout keeperLayout(std::string_view keeper) {
  if (keeper == "户部")
    return {ServicePanel::Registry, "户部_背景", 456, 184,
            "户籍相关业务，找我办理就对了。\n（这人看起来就是有钱，得捞点）"};
  if (keeper == "古墓") return {ServicePanel::Tomb, "古墓_背景", 440, 216, "这是一个新发现的古墓，不知有多少机缘。"};
  // Right of the game screen's header (name, health), which stays in view
  // during a scene.
  return {ServicePanel::Guide, "百晓通_背景", 390, 96, "欢迎光临寒舍~"};
}

std::optional<std::string> renameQuestion(std::string_view typed) {
  if (typed.empty() || typed == kRenameHint) return std::nullopt;
  return "\n您将更改道号为：" + std::string(typed) + "\n修改道号需要消耗 改名卡 一张，小费100灵石。是否继续？";
}

std::optional<std::string> passwordQuestion(std::string_view typed) {
  if (typed.empty() || typed == kPasswordHint) return std::nullopt;
  const std::string stars(splitCharacters(typed).size(), '*');
  return "\n您将更改密码为：" + stars + "\n修改密码需要小费100灵石。是否继续？";
}

bool startTombExploration(TombCountdown& countdown) {
  if (countdown.seconds != 0) return false;
  countdown.seconds = kTombSeconds;
  return true;
}

TombTick tombTick(TombCountdown& countdown) {
  if (countdown.seconds < 1) {
    countdown.seconds = 0;
    return {true, {}};
  }
  --countdown.seconds;
  return {false, "正在探索古墓，请不要离开\n剩余：" + std::to_string(countdown.seconds) + "秒。"};
}

}  // namespace qinglan
