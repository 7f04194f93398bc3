#pragma once
// The script check's shared flag: raised when the zone asks for a check
// (a 杂项消息 of kind "脚本检测"), lowered at start and by a correct answer.
// The zone names the code it will take back; the window shows that one, and
// the answer goes to the zone with the next 人物属性.
// While it is raised the world map's town button opens the check and the
// boss window's training button does nothing.

#include <string>
#include <string_view>

namespace qinglan {

struct ScriptCheckState {
  bool pending = false;
  std::string code;      // the code shown in the open check window
  std::string zoneCode;  // the zone's code for the raised check (its 验证码), if it sent one
};

inline constexpr std::string_view kScriptCheckKind = "脚本检测";
inline constexpr int kScriptCheckLength = 4;
inline constexpr unsigned kScriptCheckKinds = 7;  // digits, lower and upper case

}  // namespace qinglan
