#include "zone/content/game_data_loader.h"

#include <set>

#include "protocol/json_document.h"
#include "protocol/text.h"
#include "zone/content/content_file.h"
#include "zone/content/content_reader.h"
#include "zone/content/economy_cycles.h"
#include "zone/content/economy_data.h"
#include "zone/content/meeting_loader.h"
#include "zone/content/social_loader.h"
#include "zone/content/world_loader.h"

namespace qinglan::zone {
namespace {

constexpr long long kTwelveDigits = 999999999999;

// The values of one data file; each caller checks the bounds its rule has.
class Reader : public ContentReader {
 public:
  using ContentReader::ContentReader;

  std::string text(const std::string& path, bool required = true) {
    if (required && !doc().has(path)) fail(path, "missing");
    return doc().text(path);
  }

  // Any whole number of up to twelve digits; `fallback` when it is missing
  // (a mistake only when required) or after a mistake.
  long long number(const std::string& path, long long fallback = 0, bool required = true) {
    if (!required && !doc().has(path)) return fallback;
    return bounded(path, -kTwelveDigits, kTwelveDigits).value_or(fallback);
  }

  Range range(const std::string& path) {
    Range r{number(path + "/0"), number(path + "/1")};
    if (doc().memberCount(path) != 2 || r.low > r.high) fail(path, "wants [low, high]");
    if (r.low < 0 || r.high > 1000000000) fail(path, "from 0 to 1000000000");
    return r;
  }
};

std::optional<int> itemId(std::string_view text) {
  if (!isDecimalDigits(text) || text.size() > 9) return std::nullopt;
  return static_cast<int>(leadingInteger(text));
}

void loadItems(Reader& r, GameData& data) {
  const auto& doc = r.doc();
  for (const std::string& key : doc.memberNames()) {
    auto id = itemId(key);
    if (!id || *id == 0) {
      r.fail(key, "item IDs are decimal numbers above 0");
      return;
    }
    ItemDef def;
    def.id = *id;
    def.name = r.text(key + "/名称");
    def.description = r.text(key + "/描述");
    def.kind = r.text(key + "/类型");
    def.quality = static_cast<int>(r.number(key + "/品质"));
    if (def.quality < 0 || def.quality > 4) r.fail(key + "/品质", "from 0 to 4");
    if (def.kind.size() == 1 && def.kind[0] >= '1' && def.kind[0] <= '6') {
      def.kindNumber = def.kind[0] - '0';
    } else if (def.kind == "技能" || def.kind == "功法") {
      std::string slot = r.text(key + "/槽位");
      def.skillSlot = slot == "主动"   ? SkillSlot::Active
                      : slot == "被动" ? SkillSlot::Passive
                      : slot == "特殊" ? SkillSlot::Special
                                       : SkillSlot::None;
      if (def.skillSlot == SkillSlot::None) r.fail(key + "/槽位", "主动, 被动 or 特殊");
    } else {
      r.fail(key + "/类型", "unknown kind " + def.kind);
    }
    if (def.kindNumber == 2) {
      std::string slot = r.text(key + "/槽位");
      def.slot = slot == "武器"   ? TreasureSlot::Weapon
                 : slot == "服饰" ? TreasureSlot::Robe
                 : slot == "特殊" ? TreasureSlot::Special
                                  : TreasureSlot::None;
      if (def.slot == TreasureSlot::None) r.fail(key + "/槽位", "武器, 服饰 or 特殊");
      def.martial = r.number(key + "/武学");
      def.magic = r.number(key + "/道法");
      def.defence = r.number(key + "/防御");
      def.health = r.number(key + "/血量");
      def.agility = r.number(key + "/身法");
      def.durability = static_cast<int>(r.number(key + "/耐久"));
      if (def.slot == TreasureSlot::Special) {
        def.specialType = static_cast<int>(r.number(key + "/特殊类型"));
        def.specialAmount = r.number(key + "/特殊属性");
        if (def.specialType < 1 || def.specialType > 5) r.fail(key + "/特殊类型", "from 1 to 5");
      }
    }
    data.items.emplace(def.id, std::move(def));
  }
}

void loadRealms(Reader& r, GameData& data) {
  int levels = r.doc().memberCount("thresholds");
  if (levels == 0) r.fail("thresholds", "no levels");
  long long previous = 0;
  for (int i = 0; i < levels; ++i) {
    long long t = r.number("thresholds/" + std::to_string(i));
    if (t <= previous) r.fail("thresholds/" + std::to_string(i), "must grow");
    previous = t;
    data.thresholds.push_back(t);
  }
  for (int race : kRaces) {
    std::string path = "races/" + std::to_string(race);
    if (r.doc().memberCount(path) != levels) r.fail(path, "needs one name per threshold");
    auto& names = data.realmNames[race];
    for (int i = 0; i < levels; ++i) names.push_back(r.text(path + "/" + std::to_string(i)));
  }
}

std::vector<ItemGrant> grants(Reader& r, const GameData& data, const std::string& path, bool withRanges) {
  std::vector<ItemGrant> out;
  int n = r.doc().memberCount(path);
  for (int i = 0; i < n; ++i) {
    std::string at = path + "/" + std::to_string(i);
    ItemGrant g;
    auto id = itemId(r.text(at + "/ID"));
    if (!id || data.item(*id) == nullptr || data.item(*id)->kindNumber == 0) {
      r.fail(at + "/ID", "not an item of the catalogue that fits in the bag");
      continue;
    }
    g.id = *id;
    if (withRanges) {
      g.count = r.range(at + "/数量");
      g.chance = static_cast<int>(r.number(at + "/概率"));
    } else {
      long long count = r.number(at + "/数量");
      g.count = {count, count};
    }
    if (g.count.low < 1) r.fail(at + "/数量", "at least 1");
    out.push_back(g);
  }
  return out;
}

// Every member name of an object that must be an item ID of the catalogue.
std::vector<std::pair<int, std::string>> itemKeys(Reader& r, const GameData& data, const std::string& path) {
  std::vector<std::pair<int, std::string>> out;
  for (const auto& key : r.doc().memberNames(path)) {
    auto id = itemId(key);
    if (!id || data.item(*id) == nullptr) {
      r.fail(path + "/" + key, "not an item of the catalogue");
      continue;
    }
    out.emplace_back(*id, path + "/" + key);
  }
  return out;
}

void loadForge(Reader& r, Rules& rules) {
  for (int i = 0; i < r.doc().memberCount("强化/等级"); ++i) {
    std::string at = "强化/等级/" + std::to_string(i);
    RefineStep step;
    step.stones = r.number(at + "/灵石");
    step.success = static_cast<int>(r.number(at + "/成功"));
    step.down = static_cast<int>(r.number(at + "/降级"));
    step.destroy = static_cast<int>(r.number(at + "/损毁"));
    if (step.stones < 0) r.fail(at + "/灵石", "not negative");
    if (step.success < 0 || step.down < 0 || step.destroy < 0 || step.success + step.down + step.destroy > 100)
      r.fail(at, "odds from 0 to 100 in all");
    if (i == 0 && step.down != 0) r.fail(at + "/降级", "level 0 cannot fall");
    rules.refine.push_back(step);
  }
  if (rules.refine.empty()) r.fail("强化/等级", "at least one level");
  rules.repairStonesPerPoint = r.number("修理/每点耐久灵石");
  if (rules.repairStonesPerPoint < 0) r.fail("修理/每点耐久灵石", "not negative");
}

void loadRules(Reader& r, GameData& data) {
  Rules& rules = data.rules;
  rules.tickStones = r.range("挂机/灵石");
  rules.tickCultivation = r.number("挂机/修为");
  rules.cultivationPerLevel = r.number("挂机/每级修为");
  rules.tickHealing = r.number("挂机/恢复健康");
  auto growth = [&](const char* name) {
    std::string p = std::string("属性/") + name;
    return Growth{r.number(p + "/0"), r.number(p + "/1")};
  };
  rules.health = growth("血量");
  rules.defence = growth("防御");
  rules.martial = growth("武学");
  rules.magic = growth("道法");
  rules.agility = growth("身法");
  if (rules.health.base < 1) r.fail("属性/血量", "a character needs health");

  rules.startStones = r.number("新角色/灵石");
  if (r.doc().has("新角色/用户组")) rules.startUserGroup = r.text("新角色/用户组");
  rules.startFortune = r.range("新角色/运势");
  for (int i = 0; i < r.doc().memberCount("新角色/天赋"); ++i) {
    std::string at = "新角色/天赋/" + std::to_string(i);
    rules.talents.push_back({r.text(at + "/名称"), static_cast<int>(r.number(at + "/修为加成"))});
  }
  if (rules.talents.empty()) r.fail("新角色/天赋", "at least one talent");
  rules.startItems = grants(r, data, "新角色/物品", false);

  rules.battleChance = static_cast<int>(r.number("历练/概率"));
  rules.battleMinHealthPercent = static_cast<int>(r.number("历练/最低健康"));
  rules.battleMaxRounds = static_cast<int>(r.number("历练/最多回合"));
  if (rules.battleMaxRounds < 1) r.fail("历练/最多回合", "at least 1");
  rules.battleWear = static_cast<int>(r.number("历练/耐久损耗"));
  if (rules.battleWear < 0) r.fail("历练/耐久损耗", "not negative");
  for (int i = 0; i < r.doc().memberCount("历练/妖兽"); ++i) {
    std::string at = "历练/妖兽/" + std::to_string(i);
    Monster m;
    m.name = r.text(at + "/名称");
    m.minLevel = static_cast<int>(r.number(at + "/等级"));
    m.health = r.number(at + "/血量");
    m.attack = r.number(at + "/攻击");
    m.defence = r.number(at + "/防御");
    m.agility = r.number(at + "/身法");
    m.stones = r.range(at + "/灵石");
    m.cultivation = r.range(at + "/修为");
    m.drops = grants(r, data, at + "/掉落", true);
    if (m.health < 1) r.fail(at + "/血量", "at least 1");
    rules.monsters.push_back(std::move(m));
  }
  if (rules.battleChance > 0 && (rules.monsters.empty() || rules.monsters.front().minLevel != 0))
    r.fail("历练/妖兽", "the first monster must be of level 0");

  for (const auto& [id, path] : itemKeys(r, data, "使用")) {
    UseEffect e;
    if (r.text(path + "/健康", false) == "全部") {
      e.fullHealth = true;
    } else {
      e.health = r.number(path + "/健康", 0, false);
    }
    e.cultivation = r.number(path + "/修为", 0, false);
    e.stones = r.number(path + "/灵石", 0, false);
    e.fortune = static_cast<int>(r.number(path + "/运势", 0, false));
    if (data.item(id)->kindNumber != 1) r.fail(path, "only items of kind 1 are used");
    rules.use[id] = e;
  }
  // A number is the cultivation an item gives; {"领悟": ID} the skill or
  // technique it teaches.
  for (const auto& [id, path] : itemKeys(r, data, "参悟")) {
    if (data.item(id)->kindNumber != 4) r.fail(path, "only items of kind 4 are comprehended");
    if (!r.doc().isObject(path)) {
      rules.comprehend[id] = r.number(path);
      continue;
    }
    auto taught = itemId(r.text(path + "/领悟"));
    const ItemDef* skill = taught ? data.item(*taught) : nullptr;
    if (skill == nullptr || skill->skillSlot == SkillSlot::None) {
      r.fail(path + "/领悟", "not a skill or technique of the catalogue");
      continue;
    }
    rules.comprehendLearns[id] = *taught;
  }
  for (const auto& [id, path] : itemKeys(r, data, "打开")) {
    int kind = data.item(id)->kindNumber;
    if (kind != 5 && kind != 6) r.fail(path, "only items of kind 5 and 6 are opened");
    rules.open[id] = BoxRule{r.range(path + "/灵石"), grants(r, data, path + "/物品", true)};
  }
  for (int q = 0; q < 5; ++q)
    rules.sellByQuality[static_cast<std::size_t>(q)] = r.number("出售/按品质/" + std::to_string(q));
  for (const auto& [id, path] : itemKeys(r, data, "出售/价格")) rules.sellPrice[id] = r.number(path);
  rules.stackLimit = r.number("堆叠上限");
  if (rules.stackLimit < 1) r.fail("堆叠上限", "at least 1");
  loadForge(r, rules);
  rules.scriptCheckRuns = static_cast<int>(r.number("脚本检测/连续历练", 0, false));
  if (rules.scriptCheckRuns < 0) r.fail("脚本检测/连续历练", "0 or more");
}

void loadShop(Reader& r, GameData& data) {
  for (const auto& [id, path] : itemKeys(r, data, "")) {
    long long price = r.number(path.substr(1));
    if (price < 1) r.fail(path, "a price of at least 1");
    if (data.item(id)->kindNumber == 0) r.fail(path, "only bag items are sold");
    data.shop.emplace_back(id, price);
  }
}

const std::set<std::string> kWeekdayNames{"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};

// {"星期": [...], "时": [from, until]}; without 时 the whole day.
OpenHours readOpenHours(Reader& r, const std::string& path) {
  OpenHours hours;
  for (int d = 0; d < r.doc().memberCount(path + "/星期"); ++d) {
    std::string day = r.text(path + "/星期/" + std::to_string(d));
    if (!kWeekdayNames.contains(day)) r.fail(path + "/星期", "星期一 to 星期日, not " + day);
    hours.weekdays.push_back(std::move(day));
  }
  if (hours.weekdays.empty()) r.fail(path + "/星期", "at least one day");
  if (r.doc().has(path + "/时")) {
    const Range h = r.range(path + "/时");
    if (h.low < 0 || h.high > 23 || h.low > h.high)
      r.fail(path + "/时", "hours from 0 to 23, the first not after the second");
    hours.fromHour = static_cast<int>(h.low);
    hours.untilHour = static_cast<int>(h.high);
  }
  return hours;
}

void loadTown(Reader& r, GameData& data) {
  TownRules& town = data.town;
  town.tomb = readOpenHours(r, "古墓");
  town.broker = readOpenHours(r, "花月媒");
  town.arena = readOpenHours(r, "演武擂台");
  auto card = itemId(r.text("户部/改名卡"));
  if (!card || data.item(*card) == nullptr || data.item(*card)->kindNumber == 0)
    r.fail("户部/改名卡", "not an item of the catalogue that fits in the bag");
  town.renameCard = card.value_or(0);
  town.renameStones = r.number("户部/改名灵石");
  town.passwordStones = r.number("户部/改密灵石");
  if (town.renameStones < 0 || town.passwordStones < 0) r.fail("户部", "fees are not negative");
  town.registry = readOpenHours(r, "户部");

  town.tombIntervalSeconds = static_cast<int>(r.number("古墓/间隔秒"));
  if (town.tombIntervalSeconds < 1) r.fail("古墓/间隔秒", "at least 1");
  for (int i = 0; i < r.doc().memberCount("古墓/奖励"); ++i) {
    std::string at = "古墓/奖励/" + std::to_string(i);
    TombReward reward;
    reward.weight = static_cast<int>(r.number(at + "/权重"));
    if (reward.weight < 1 || reward.weight > 10000) r.fail(at + "/权重", "from 1 to 10000");
    if (r.doc().has(at + "/物品")) {
      auto id = itemId(r.text(at + "/物品"));
      if (!id || data.item(*id) == nullptr || data.item(*id)->kindNumber == 0)
        r.fail(at + "/物品", "not an item of the catalogue that fits in the bag");
      reward.itemId = id.value_or(0);
      reward.count = r.range(at + "/数量");
      if (reward.count.low < 1) r.fail(at + "/数量", "at least 1");
    } else {
      reward.stones = r.range(at + "/灵石");
    }
    town.tombRewards.push_back(reward);
  }
  if (town.tombRewards.empty()) r.fail("古墓/奖励", "at least one reward");

  for (int i = 0; i < r.doc().memberCount("活动"); ++i) {
    std::string at = "活动/" + std::to_string(i);
    Activity a{r.text(at + "/名称"), {}, r.text(at + "/时间"), r.text(at + "/说明")};
    for (int d = 0; d < r.doc().memberCount(at + "/星期"); ++d) {
      std::string day = r.text(at + "/星期/" + std::to_string(d));
      if (!kWeekdayNames.contains(day)) r.fail(at + "/星期", "星期一 to 星期日, not " + day);
      a.weekdays.push_back(std::move(day));
    }
    if (a.weekdays.empty()) r.fail(at + "/星期", "at least one day");
    town.activities.push_back(std::move(a));
  }
}

void loadZones(Reader& r, GameData& data) {
  data.serviceState = r.text("服务状态");
  data.welcome = r.text("欢迎语");
  for (int i = 0; i < r.doc().memberCount("大区"); ++i) {
    std::string at = "大区/" + std::to_string(i);
    data.zones.push_back({r.text(at + "/id"), r.text(at + "/区名"), r.text(at + "/版本号")});
  }
  if (data.zones.empty()) r.fail("大区", "at least one zone");
}

}  // namespace

Result<GameData> loadGameData(const std::filesystem::path& contentDir) {
  using R = Result<GameData>;
  GameData data;
  struct Step {
    const char* file;
    void (*load)(Reader&, GameData&);
  };
  const Step steps[] = {{"items.json", loadItems}, {"realms.json", loadRealms}, {"rules.json", loadRules},
                        {"shop.json", loadShop},   {"town.json", loadTown},     {"zones.json", loadZones}};
  for (const Step& step : steps) {
    auto file = readJsonFile(contentDir / step.file);
    if (!file) return R::failure(file.error());
    Reader reader(step.file, file->doc);
    step.load(reader, data);
    if (!reader.ok()) return R::failure(reader.error());
    if (std::string_view(step.file) == "items.json") data.catalogueJson = std::move(file->text);
    if (std::string_view(step.file) == "shop.json") data.shopJson = std::move(file->text);
  }
  auto economy = readJsonFile(contentDir / "economy.json");
  if (!economy) return R::failure(economy.error());
  if (std::string failed = loadEconomy(economy->doc, data); !failed.empty())
    return R::failure("economy.json: " + failed);
  auto world = loadWorldRules(contentDir / "world.json", data);
  if (!world) return R::failure(world.error());
  data.world = world.take();
  auto social = loadSocialRules(contentDir / "social.json", data);
  if (!social) return R::failure(social.error());
  data.social = social.take();
  auto meeting = loadMeetingRules(contentDir / "meeting.json", data);
  if (!meeting) return R::failure(meeting.error());
  data.meeting = meeting.take();
  if (auto cycle = findValueCycle(data)) return R::failure("the economy makes " + *cycle);
  auto announcement = readWholeFile(contentDir / "announcement.txt");
  auto agreement = readWholeFile(contentDir / "xieyi.txt");
  if (!announcement || !agreement) return R::failure("announcement.txt and xieyi.txt are needed");
  data.announcement = std::move(*announcement);
  data.agreement = std::move(*agreement);
  return data;
}

}  // namespace qinglan::zone
