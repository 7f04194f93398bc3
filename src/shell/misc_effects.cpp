#include "shell/misc_effects.h"

#include <utility>

#include "protocol/json_document.h"
#include "protocol/text.h"

namespace qinglan {

std::optional<MiscMessage> parseMiscMessage(std::string_view dataText) {
  JsonDocument doc;
  if (!doc.parse(dataText)) return std::nullopt;
  return parseMiscMessage(doc);
}

std::optional<MiscMessage> parseMiscMessage(const JsonDocument& doc) {
  if (!doc.isObject()) return std::nullopt;
  return MiscMessage{doc.text("类型"), doc.text("内容"), doc.text("战斗过程"), doc.text("验证码")};
}

MiscEffects miscEffects(std::string_view kind, std::string_view content, std::string_view battleLog) {
  MiscEffects e;
  if (kind.empty()) return e;
  e.addRow = true;
  e.showInfoBox = true;
  if (kind == "宗门") {
    if (content == "加入宗门成功！" || content == "退出宗门成功！") {
      e.requests.push_back(kRefreshAttributes);
      e.closeSectWindow = true;
    }
  } else if (kind == "战斗") {
    e.saveBattleRecord = true;
    e.requests.push_back(kRefreshAttributes);
  } else if (kind == "副本") {
    e.saveBattleRecord = true;
    if (gbkLength(battleLog) > 10) e.requests.push_back(kRefreshAttributes);
  } else if (kind == "使用") {
    for (std::string_view healing : {"止血草", "回春散", "元气丹"})
      if (content.find(healing) != std::string_view::npos) e.requests.push_back(kRefreshAttributes);
    e.requests.push_back(kRefreshBag);
  } else if (kind == "交易失败" || kind == "交易成功") {
    e.closeTradeWindow = true;
  } else if (kind == "出售" || kind == "打开") {
    e.requests.push_back(kRefreshBag);
  } else if (kind == "脚本检测") {
    e.raiseScriptCheck = true;
  } else if (kind == "强化") {
    e.showInfoBox = false;
    e.forgeOutcome = true;
  }
  return e;
}

FeedRow miscRow(const MiscMessage& message, std::string stamp) {
  RowText row = breakMiscRow(message.content);
  return FeedRow{std::move(stamp), message.kind, std::move(row.text), row.lines};
}

std::optional<SoundCue> forgeSound(std::string_view content) {
  static constexpr std::string_view kSuccess = "资源/音效/强化_成功.mp3";
  static constexpr std::string_view kFailure = "资源/音效/强化_失败.mp3";
  if (content == "强化成功。") return SoundCue{"成功", kSuccess};
  if (content == "强化失败。" || content == "强化失败，强化等级减一。") return SoundCue{"失败", kFailure};
  if (content == "强化失败，法宝损毁消失。") return SoundCue{"损毁", "资源/音效/强化_损毁.mp3"};
  return std::nullopt;
}

ForgeReaction forgeOutcome(std::string_view content, bool forgeWindowOpen, ForgeOutcome& outcome) {
  outcome.lastText = std::string(content);
  if (!forgeWindowOpen) return {};
  return ForgeReaction{forgeSound(content), true};
}

}  // namespace qinglan
