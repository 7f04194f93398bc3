#include "social/sect_rules.h"

#include <climits>

#include "items/item_catalogue.h"
#include "protocol/text.h"

namespace qinglan {
namespace {

struct SectFacts {
  std::string_view name;
  std::string_view race;
  std::string_view backdrop;
  std::string_view memberLine;
  std::string_view recommendation;
};

constexpr std::array<SectFacts, 3> kSects{{
    {"道天宗", "1", "天道山_背景", "道法承天，无尽仙言。欲成真仙，唯有道天。",
     "我识你是人族精英，可推荐你加入人族 天道宗 定有一番作为，或者你有其他向往的宗门，我也可以帮你引荐。"
     "如果你实力不俗，也可自行创建宗门。"},
    {"灵兽宗", "2", "仙妖谷_背景",
     "我经历了不知多少个春夏，多少秋冬，堪成化形，不知还需多少春夏，多少秋冬，才得迈入先辈之境界。",
     "我识你是妖族精英，可推荐你加入妖族 灵兽宗 定有一番作为，或者你有其他向往的宗门，我也可以帮你引荐。"
     "如果你实力不俗，也可自行创建宗门。"},
    {"极魔宗", "3", "万魔渊_背景", "我看你小子是有成为一代神魔的潜力，此般天下定是我魔族的天下。",
     "我识你是魔族精英，可推荐你加入魔族 极魔宗 定有一番作为，或者你有其他向往的宗门，我也可以帮你引荐。"
     "如果你实力不俗，也可自行创建宗门。"},
}};

constexpr std::string_view kHallBackdrop = "宗门_背景";

constexpr std::array<SectSection, 6> kSections{{
    {"按钮_基础信息", "分组框_基础信息", ""},
    {"按钮_藏经阁", "分组框_藏经阁", "多看多学，定有所收获。"},
    {"按钮_宗门任务", "分组框_宗门任务", "身为宗门弟子，为宗门发展献一份力，甚好。"},
    {"按钮_宗门试炼", "分组框_宗门试炼", "仙路漫漫..."},
    {"按钮_领取俸禄", "分组框_领取俸禄", "又缺灵石了？"},
    {"按钮_宗门领地", "分组框_宗门领地", "苍澜界..."},
}};

constexpr std::string_view kNotInner = "你还不是内门弟子，无法挑战大长老。";
constexpr std::array<SectRefusal, 16> kRefusals{{
    {"按钮_宗门建设", "你不是宗主，怎能决定宗门事务。", "你不是宗主，怎能决定宗门事务。"},
    {"按钮_领取俸禄_执行", "宗门暂无大长老，无法领取俸禄。", "宗门暂无大长老，无法领取俸禄"},
    {"按钮_宗门任务_晋升内门", "宗门贡献不足，无法通过考核。", "宗门贡献不足，无法通过考核。"},
    {"按钮_宗门任务_晋升三长老", "你还不是内门弟子，无法挑战三长老。", "你还不是内门弟子，无法挑战三长老。"},
    {"按钮_宗门任务_晋升二长老", "你还不是内门弟子，无法挑战二长老。", "你还不是内门弟子，无法挑战二长老。"},
    {"按钮_宗门任务_晋升大长老", kNotInner, kNotInner},
    {"按钮_宗门任务_SSS", kNotInner, kNotInner},
    {"按钮_宗门任务_SS", kNotInner, kNotInner},
    {"按钮_宗门任务_S", kNotInner, kNotInner},
    {"按钮_宗门任务_A", kNotInner, kNotInner},
    {"按钮_宗门任务_A1", kNotInner, kNotInner},
    {"按钮_宗门任务_A2", kNotInner, kNotInner},
    {"按钮_宗门任务_A3", kNotInner, kNotInner},
    {"按钮_学习功法2", "宗门等级不足，还需等继续努力。", "宗门等级不足，还需尔等继续努力。", true},
    {"按钮_学习功法3", "宗门等级不足，还需等继续努力。", "宗门等级不足，还需尔等继续努力。", true},
    {"按钮_学习功法4", "宗门等级不足，还需等继续努力。", "宗门等级不足，还需尔等继续努力。"},
}};

constexpr std::array<TrialGround, 7> kTrialGrounds{{
    {"按钮_宗门任务_宗门后山", "宗门后山"},
    {"按钮_宗门任务_宗门演武场", "宗门演武场"},
    {"按钮_宗门任务_宗门演武场1", "宗门主峰"},
    {"按钮_宗门任务_宗门演武场2", "宗门东峰"},
    {"按钮_宗门任务_宗门演武场3", "宗门西峰"},
    {"按钮_宗门任务_宗门演武场4", "宗门南峰"},
    {"按钮_宗门任务_宗门演武场5", "宗门北峰"},
}};

const SectFacts* sectNamed(std::string_view name) {
  for (const SectFacts& s : kSects)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace

SectOpening sectOpening(std::string_view sect, std::string_view race) {
  SectOpening opening;
  if (sect != kNoSect) {
    opening.member = true;
    const SectFacts* facts = sectNamed(sect);
    // A sect the hall does not know keeps the hall's own backdrop.
    opening.backdrop = std::string(facts ? facts->backdrop : kHallBackdrop);
    opening.guideLine = memberGuideLine(sect);
    return opening;
  }
  opening.backdrop = std::string(kHallBackdrop);
  for (const SectFacts& s : kSects)
    if (s.race == race) {
      opening.guideLine = std::string(s.recommendation);
      opening.nameBox = std::string(s.name);
    }
  return opening;
}

std::optional<std::string> memberGuideLine(std::string_view sect) {
  const SectFacts* facts = sectNamed(sect);
  if (!facts) return std::nullopt;
  return std::string(facts->memberLine);
}

std::span<const SectSection> sectSections() { return kSections; }
std::span<const SectRefusal> sectRefusals() { return kRefusals; }
std::span<const TrialGround> trialGrounds() { return kTrialGrounds; }

SectBasicLabels sectBasicLabels(const JsonDocument& data, const ItemCatalogue& catalogue) {
  SectBasicLabels l;
  l.name = "宗门名称：" + data.text("宗门名称");
  l.assets = "宗门资产：" + data.text("宗门资产");
  l.reputation = "宗门声望：" + data.text("宗门声望");
  const std::string first = data.text("宗门功法");
  const long long n = leadingInteger(first);
  for (std::size_t k = 0; k < l.scriptures.size(); ++k) {
    auto& entry = l.scriptures[k];
    // The ones after the first are counted on from it; past the largest
    // number there is no such scripture, and its entry stays empty.
    const long long next = saturatingAdd(n, static_cast<long long>(k));
    entry.id = k == 0 ? first : next == LLONG_MAX ? std::string() : std::to_string(next);
    entry.text = "名称：" + catalogue.definitionText(entry.id, "名称") + "\n" + "描述：" +
                 catalogue.definitionText(entry.id, "描述");
  }
  l.technique = "宗门功法：" + catalogue.definitionText(first, "名称");
  l.level = "宗门等级：" + data.text("宗门等级");
  l.guardian = std::string(kGuardianPrefix) + data.text("护宗神兽");
  l.position = "宗门职位：" + data.text("宗门职位");
  l.contribution = "宗门贡献：" + data.text("宗门贡献");
  l.task = "宗门任务：" + data.text("宗门任务");
  return l;
}

}  // namespace qinglan
