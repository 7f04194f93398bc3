#pragma once
// The arena's, the cultivation window's, the broker's and the residence's
// rules as plain functions, and the two invitations' table.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qinglan {

inline constexpr std::string_view kPartnerNameHint = "请输入对方道号";

// The arena's places, in the order of 超级按钮_榜一 … 超级按钮_榜五.
inline constexpr std::array<std::string_view, 5> kArenaPlaces = {"榜一", "榜二", "榜三", "榜四", "榜五"};
inline constexpr int kArenaCloudLevel = 30;
inline constexpr int kAvatarDelayMs = 1000;

// 演武榜数据's five names; empty ones for missing keys or bad data.
std::array<std::string, 5> arenaNames(std::string_view dataText);
// "请确认您要挑战：" + the name, which may be empty.
std::string placeQuestion(std::string_view holder);

// A typed 道号 that is empty or still the hint is no name.
std::optional<std::string> typedName(std::string_view text);
// The duel's confirmation for a name.
std::string duelQuestion(std::string_view name);

inline constexpr int kCultivationCloudLevel = 50;
inline constexpr int kBrokerCloudLevel = 30;
inline constexpr std::string_view kProposalQuestion =
    "如果对方在线，此操作会消耗一张 婚书 和 聘礼灵石 1000，对方将收到提示，如果对方同意将成功喜结良缘。是否继续？";
inline constexpr std::string_view kPartingQuestion =
    "此操作会消耗一张 休书 和 分手费灵石 1000，解除双方道侣关系。是否继续？";

// The residence by the local hour (0–23), read once when it opens: night
// from 22:00 to 06:59 offers dual cultivation.
struct ResidenceView {
  bool night = false;
  std::string_view dialogue;
  std::string_view backdrop;
  int cloudLevel = 150;
};
ResidenceView residenceView(int hour);

// A forwarded invitation and how it is answered.
struct Invitation {
  std::string_view title;
  std::string_view buttons;
  std::string_view reply;     // the answer's 类型
  std::string_view feedKind;  // the misc feed's 类型 column
};
inline constexpr Invitation kProposal{"道侣", "同意&&我还没想好", "喜结良缘_是否同意", "道侣"};
inline constexpr Invitation kDualInvitation{"双修", "同意&&拒绝", "双修_是否同意", "双修"};
// "同意" for the first button; anything else (the second, a suppressed or
// refused box) is "不同意".
std::string_view invitationAnswer(int pressed);

}  // namespace qinglan
