#pragma once
// The service window's rules without a window: each keeper's backdrop,
// panel and greeting, the registry office's questions, and the tomb's
// countdown.

#include <optional>
#include <string>
#include <string_view>

namespace qinglan {

enum class ServicePanel { Guide, Registry, Tomb };

struct KeeperLayout {
  ServicePanel panel = ServicePanel::Guide;
  std::string backdrop;  // keeper + "_背景"
  int x = 0, y = 0;      // where the panel stands
  std::string_view dialogue;
};
// An unknown keeper is the guide.
KeeperLayout keeperLayout(std::string_view keeper);

inline constexpr int kServiceCloudLevel = 30;

// The registry office. The boxes hold their hints until the player types.
inline constexpr std::string_view kRenameHint = "请输入您要修改的道号";
inline constexpr std::string_view kPasswordHint = "请输入您要修改的密码";
inline constexpr std::string_view kRegistryTitle = "户部";
inline constexpr std::string_view kRegistryButtons = "确定&&取消";
inline constexpr std::string_view kEmptyTitle = "提示";
inline constexpr std::string_view kEmptyName = "要修改的道号不能为空。";
inline constexpr std::string_view kEmptyPassword = "要修改的密码不能为空。";

// The question before a rename or a password change; nothing when the box
// is empty or holds only its hint (the "提示" notice instead).
std::optional<std::string> renameQuestion(std::string_view typed);
// The password is shown as one "*" per character.
std::optional<std::string> passwordQuestion(std::string_view typed);

// The tomb: a countdown in seconds, 0 while idle, kept for the life of the
// program (it outlives the window, whose timer stops when it closes).
struct TombCountdown {
  int seconds = 0;
};
inline constexpr int kTombSeconds = 30;
inline constexpr int kTombTickMs = 1000;
inline constexpr std::string_view kTombTitle = "古墓";
inline constexpr std::string_view kTombBusy = "您正在探索...";

// 按钮_探索古墓: false (the "您正在探索..." notice) while a countdown is
// under way, else the countdown starts at 30.
bool startTombExploration(TombCountdown& countdown);

struct TombTick {
  bool finished = false;  // stop the timer, empty the label, send 古墓
  std::string label;      // 标签_计时用 otherwise
};
TombTick tombTick(TombCountdown& countdown);

}  // namespace qinglan
