#pragma once
// Rules of the game screen that need no window: the town gate, the chat-room
// address, the auto-dungeon check box, notices and the backdrop picture.

#include <optional>
#include <string>
#include <string_view>

#include "core/inbound_slots.h"
#include "protocol/random.h"

namespace qinglan {

// Town entry is refused above this 邪心值.
inline constexpr long long kTownEvilLimit = 50;
inline constexpr std::string_view kTownGuardTitle = "护城修士";
inline constexpr std::string_view kTownGuardText = "由于你邪气冲天！无法进入闲云城！强行进入只会殒命";
// 邪心值 is read as a whole number; empty or non-numeric counts as 0.
bool townEntryRefused(std::string_view evilValue);

// host + "/?user=" + account + "&pass=" + md5 of (password + salt) in UTF-8.
// The account is percent-encoded: it is the player's own text and must not
// add or change query parameters.
std::string chatRoomUrl(std::string_view webApiHost, std::string_view account, std::string_view password,
                        std::string_view chatSalt);

inline constexpr int kAutoDungeonPeriodMs = 3000;
// The dungeons 组合框_选择副本 offers, in this order.
inline constexpr std::string_view kAutoDungeons[] = {"炼妖塔", "异族",   "黑岩山", "荒岩州", "玄冰潭", "西魔界",
                                                     "天清峰", "白马湖", "雷泽丘", "东羽岛", "鬼怒岛", "药仙谷"};
// The check box and timer after a click on 选择框_自动副本.
struct AutoDungeonState {
  bool ticked = false;
  bool timerRunning = false;
};
// Ticked with a place: timer on. Ticked without one: unticked again. Unticked: timer off.
AutoDungeonState autoDungeonClicked(bool nowTicked, std::string_view place);

inline constexpr int kNoticeTimerMs = 10;
// The 时钟_信息框 tick: the notice to show (a newer one has replaced any
// older), now taken out of the pending slot. Nothing when none is pending.
std::optional<PendingNotice> takePendingNotice(PendingNotice& pending);

// Whether an address may go to the system's web browser: http and https
// only, so a setting cannot make the browser hand a file or another scheme
// to some other program.
bool isWebAddress(std::string_view address);

inline constexpr std::string_view kRestartTitle = "大退";
inline constexpr std::string_view kRestartText = "是否重启软件？";
inline constexpr std::string_view kRestartButtons = "确定&&取消";

// The backdrop picture relative to the run directory: "资源/背景/<name>.gif"
// when animated, ".jpg" otherwise. Scene names are the client's own.
std::string backdropPicture(std::string_view name, bool animated);
// One of the three ordinary backdrops "资源/背景/背景_N.jpg", N = 1..3.
std::string randomBackdropPicture(Random& random);
// Switching to any backdrop but the map's closes the world-map window.
bool backdropClosesWorldMap(std::string_view name);
inline constexpr int kSceneCloseCloudLevel = 255;
inline constexpr int kWorldMapCloudLevel = 30;

}  // namespace qinglan
