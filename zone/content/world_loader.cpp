#include "zone/content/world_loader.h"

#include <algorithm>

#include "protocol/json_document.h"
#include "zone/content/content_file.h"
#include "zone/content/content_reader.h"
#include "zone/content/game_data.h"

namespace qinglan::zone {
namespace {

class WorldReader : public ContentReader {
 public:
  explicit WorldReader(const JsonDocument& doc) : ContentReader("world.json", doc) {}

  int seconds(const std::string& path) { return static_cast<int>(number(path, 1, 7LL * 24 * 3600)); }
  int percent(const std::string& path) { return static_cast<int>(number(path, 0, 100)); }

  std::pair<long long, long long> range(const std::string& path, long long high = 1000000000) {
    if (doc().memberCount(path) != 2) fail(path, "wants [low, high]");
    long long low = number(path + "/0", 0, high), top = number(path + "/1", 0, high);
    if (low > top) fail(path, "low above high");
    return {low, top};
  }

  std::vector<WorldGrant> grants(const std::string& path, const GameData& data) {
    std::vector<WorldGrant> out;
    for (int i = 0; i < doc().memberCount(path); ++i) {
      const std::string at = path + "/" + std::to_string(i);
      WorldGrant g;
      g.id = static_cast<int>(number(at + "/ID", 1, 999999999));
      const ItemDef* def = data.item(g.id);
      if (def == nullptr || def->kindNumber == 0) fail(at + "/ID", "not an item of the catalogue that fits in the bag");
      auto [low, high] = range(at + "/数量", 9999);
      if (low < 1) fail(at + "/数量", "at least 1");
      g.low = low;
      g.high = high;
      g.chance = percent(at + "/概率");
      out.push_back(g);
    }
    return out;
  }
};

void readPlaces(WorldReader& r, const GameData& data, WorldRules& rules) {
  for (const std::string& name : r.doc().memberNames("历练")) {
    const std::string at = "历练/" + name;
    TrainingPlace p;
    p.name = name;
    p.seconds = r.seconds(at + "/时间");
    std::tie(p.stonesLow, p.stonesHigh) = r.range(at + "/灵石");
    std::tie(p.cultivationLow, p.cultivationHigh) = r.range(at + "/修为");
    p.items = r.grants(at + "/物品", data);
    p.sectOnly = r.doc().text(at + "/宗门") == "真";
    rules.places.emplace(name, std::move(p));
  }
  if (rules.places.empty()) r.fail("历练", "at least one place");
}

void readTribulation(WorldReader& r, const GameData& data, WorldRules& rules) {
  TribulationRule& t = rules.tribulation;
  t.place = r.doc().text("渡劫/地点");
  if (t.place.empty()) r.fail("渡劫/地点", "missing");
  t.seconds = r.seconds("渡劫/时间");
  t.successPercent = r.percent("渡劫/成功率");
  t.failHealthPercent = r.percent("渡劫/失败损失健康");
  int previous = 1;
  for (int i = 0; i < r.doc().memberCount("渡劫/关口"); ++i) {
    const int gate = static_cast<int>(r.number("渡劫/关口/" + std::to_string(i), 2, data.maxLevel()));
    if (gate <= previous) r.fail("渡劫/关口", "levels above 1, ascending");
    previous = gate;
    t.gates.push_back(gate);
  }
}

void readBosses(WorldReader& r, const GameData& data, WorldRules& rules) {
  for (const std::string& name : r.doc().memberNames("BOSS")) {
    const std::string at = "BOSS/" + name;
    BossRule b;
    b.name = name;
    b.health = r.number(at + "/血量", 1, 4000000000000000000LL);
    b.defence = r.number(at + "/防御", 0, 1000000000000LL);
    b.damagePercent = static_cast<int>(r.number(at + "/伤害倍率", 1, 100000));
    b.cooldownSeconds = r.seconds(at + "/冷却");
    b.respawnSeconds = r.seconds(at + "/复活");
    b.stones = r.number(at + "/奖励/灵石", 0, 1000000000000LL);
    b.cultivation = r.number(at + "/奖励/修为", 0, 1000000000000LL);
    b.items = r.grants(at + "/奖励/物品", data);
    rules.bosses.emplace(name, std::move(b));
  }
}

void readSectWar(WorldReader& r, WorldRules& rules) {
  rules.sectWar.seconds = r.seconds("宗门战/时间");
  for (int i = 0; i < r.doc().memberCount("宗门战/可占领"); ++i)
    rules.sectWar.seizable.push_back(r.doc().text("宗门战/可占领/" + std::to_string(i)));
}

}  // namespace

bool WorldRules::seizable(const std::string& name) const {
  return std::find(sectWar.seizable.begin(), sectWar.seizable.end(), name) != sectWar.seizable.end();
}

int WorldRules::nextGate(int level) const {
  for (int gate : tribulation.gates)
    if (gate > level) return gate;
  return 0;
}

Result<WorldRules> loadWorldRules(const std::filesystem::path& file, const GameData& data) {
  using R = Result<WorldRules>;
  auto read = readJsonFile(file);
  if (!read) return R::failure(read.error());
  const JsonDocument& doc = read->doc;
  WorldReader reader(doc);
  WorldRules rules;
  readPlaces(reader, data, rules);
  readTribulation(reader, data, rules);
  readBosses(reader, data, rules);
  readSectWar(reader, rules);
  if (!reader.ok()) return R::failure(reader.error());
  return rules;
}

}  // namespace qinglan::zone
