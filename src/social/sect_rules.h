#pragma once
// The sect hall's rules, without widgets: the layout by sect and race, the
// six sections, the fixed refusals, the basic data's labels and the
// scripture hall's four entries.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "protocol/json_document.h"

namespace qinglan {

class ItemCatalogue;

inline constexpr std::string_view kNoSect = "空";

// What the hall shows when it opens, by the sect and race of the moment.
struct SectOpening {
  bool member = false;  // the section menu and basic data; else the join form
  std::string backdrop;
  std::optional<std::string> guideLine;
  std::optional<std::string> nameBox;  // the join form's sect name
};
SectOpening sectOpening(std::string_view sect, std::string_view race);
// The guide's line for a member of this sect; nothing for another name.
std::optional<std::string> memberGuideLine(std::string_view sect);

struct SectSection {
  std::string_view button;
  std::string_view panel;
  std::string_view guideLine;  // empty for 基础信息: the member's own line
};
// 基础信息, 藏经阁, 宗门任务, 宗门试炼, 领取俸禄, 宗门领地, in menu order.
std::span<const SectSection> sectSections();

// A button that answers with a fixed text and sends nothing: the guide
// line, then a box titled with the guardian beast's name.
struct SectRefusal {
  std::string_view button;
  std::string_view guideLine;
  std::string_view boxText;
  bool guideAfterBox = false;
};
std::span<const SectRefusal> sectRefusals();

// The trial grounds: button and the place 副本_置状态 enters.
struct TrialGround {
  std::string_view button;
  std::string_view place;
};
std::span<const TrialGround> trialGrounds();

inline constexpr std::string_view kSectTitle = "宗门";
inline constexpr std::string_view kLearnQuestion = "您将学习宗门心法功法，是否继续？";
inline constexpr std::string_view kLeaveQuestion = "您将退出宗门，并被废除被动功法，是否继续？";
inline constexpr std::string_view kSectButtons = "确定&&取消";
inline constexpr std::string_view kGuideName = "上官凌羽";
inline constexpr std::string_view kNoNameText = "你还是想好了要入的宗门再来我这里引荐吧。";
inline constexpr std::string_view kFoundText = "你可向天道证法！有能者即可以身证道，道承天下！";
inline constexpr std::string_view kGuardianPrefix = "护宗神兽：";

// The eight labels of 宗门_基础数据 and the scripture hall.
struct SectBasicLabels {
  std::string name, assets, reputation, technique, level, guardian, position, contribution, task;
  struct Scripture {
    std::string id;    // also the icon's name
    std::string text;  // "名称：…" line break "描述：…"
  };
  std::array<Scripture, 4> scriptures;
};
SectBasicLabels sectBasicLabels(const JsonDocument& data, const ItemCatalogue& catalogue);

}  // namespace qinglan
