#include "zone/content/social_loader.h"

#include "protocol/json_document.h"
#include "zone/content/content_file.h"
#include "zone/content/content_reader.h"
#include "zone/content/game_data.h"

namespace qinglan::zone {
namespace {

class SocialReader : public ContentReader {
 public:
  explicit SocialReader(const JsonDocument& doc) : ContentReader("social.json", doc) {}
  std::string text(const std::string& path) {
    std::string value = doc().text(path);
    if (value.empty()) fail(path, "missing");
    return value;
  }
  int memberCount(const std::string& path) const { return doc().memberCount(path); }
};

constexpr long long kBig = 1000000000000LL;

void readMasteries(SocialReader& r, SocialRules& rules) {
  rules.masteryLimit = r.number("专精/上限", 1, 1000000);
  for (std::size_t i = 0; i < kMasteryNames.size(); ++i) {
    const std::string at = std::string("专精/") + kMasteryNames[i] + "/";
    MasteryGain& g = rules.masteryGains[i];
    // Each mastery names the one attribute a point raises.
    if (r.memberCount(at.substr(0, at.size() - 1)) != 1) r.fail(at, "wants one attribute");
    if (i == 0) g.health = r.number(at + "血量", 0, 1000000);
    if (i == 1) g.martial = r.number(at + "武学", 0, 1000000);
    if (i == 2) g.magic = r.number(at + "道法", 0, 1000000);
    if (i == 3) g.agility = r.number(at + "身法", 0, 1000000);
  }
}

void readSects(SocialReader& r, const GameData& data, SocialRules& rules) {
  rules.sectPosition = r.text("宗门/职位");
  rules.sectTask = r.text("宗门/任务");
  rules.contributionPerTick = r.number("宗门/修炼贡献", 0, 1000000);
  for (int i = 0; i < r.memberCount("宗门/列表"); ++i) {
    const std::string at = "宗门/列表/" + std::to_string(i) + "/";
    SectRule s;
    s.name = r.text(at + "名称");
    s.race = static_cast<int>(r.number(at + "种族", 1, 3));
    s.guardian = r.text(at + "护宗神兽");
    s.technique = static_cast<int>(r.number(at + "功法", 1, 999999999));
    const ItemDef* technique = data.item(s.technique);
    if (technique == nullptr || technique->kind != "功法" || technique->skillSlot == SkillSlot::None)
      r.fail(at + "功法", "not a technique of the catalogue");
    s.techniqueCost = r.number(at + "功法贡献", 0, kBig);
    s.assets = r.number(at + "资产", 0, kBig);
    s.reputation = r.number(at + "声望", 0, kBig);
    s.level = r.number(at + "等级", 1, 1000);
    if (s.name == "空" || rules.sect(s.name)) r.fail(at + "名称", "a sect name once, and not 空");
    rules.sects.push_back(std::move(s));
  }
  for (int race : kRaces) {
    int count = 0;
    for (const SectRule& s : rules.sects) count += s.race == race;
    if (count != 1) r.fail("宗门/列表", "one sect per race");
  }
}

}  // namespace

Result<SocialRules> loadSocialRules(const std::filesystem::path& file, const GameData& data) {
  using R = Result<SocialRules>;
  auto read = readJsonFile(file);
  if (!read) return R::failure(read.error());
  const JsonDocument& doc = read->doc;
  SocialReader r(doc);
  SocialRules rules;
  rules.startInsight = r.number("感悟/新角色", 0, kBig);
  rules.insightPerRealm = r.number("感悟/每境界", 0, kBig);
  rules.insightSeconds = static_cast<int>(r.number("感悟/修炼秒数", 0, 7LL * 24 * 3600));
  readMasteries(r, rules);
  rules.stonesPerProficiency = r.number("熟练/每点灵石", 0, kBig);
  rules.proficiencyLimit = r.number("熟练/上限", 1, 1000000);
  rules.forgetItem = static_cast<int>(r.number("遗忘/物品", 1, 999999999));
  const ItemDef* pill = data.item(rules.forgetItem);
  if (pill == nullptr || pill->kindNumber == 0)
    r.fail("遗忘/物品", "not an item of the catalogue that fits in the bag");
  rules.teamSize = static_cast<int>(r.number("队伍/人数", 2, 3));
  readSects(r, data, rules);
  if (!r.error().empty()) return R::failure(r.error());
  return rules;
}

}  // namespace qinglan::zone
