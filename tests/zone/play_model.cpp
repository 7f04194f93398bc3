#include "play_model.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <set>
#include <span>
#include <tuple>
#include <utility>

#include "play_database.h"
#include "play_rules.h"
#include "protocol/json_document.h"
#include "protocol/request_table.h"

namespace qinglan::test {
namespace {

using zone::Character;
using zone::ItemRecord;
using K = MessageKind;
using Fields = std::vector<std::string>;

constexpr std::size_t kStepsKept = 40;
constexpr int kDatabaseEvery = 25;
const std::vector<std::string> kNames{"青云子", "玄真", "紫霞", "白鹤", "流云", "清风"};
const std::vector<std::string> kNewNames{"云中鹤", "明月心", "落霞客", "听雨"};

DateTime later(const DateTime& at, long long secs) {
  using namespace std::chrono;
  sys_seconds t =
      sys_days{year{at.year} / month{static_cast<unsigned>(at.month)} / day{static_cast<unsigned>(at.day)}} +
      hours{at.hour} + minutes{at.minute} + seconds{at.second};
  t += seconds{secs};
  const auto d = floor<days>(t);
  const year_month_day ymd{d};
  const hh_mm_ss hms{t - d};
  return {static_cast<int>(ymd.year()),
          static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())),
          static_cast<int>(hms.hours().count()),
          static_cast<int>(hms.minutes().count()),
          static_cast<int>(hms.seconds().count())};
}

struct Actor {
  std::string account;
  std::string password;
  std::string name;
  int machine = 0;
  std::int64_t id = 0;
  std::unique_ptr<ZoneClient> client;  // none while signed out
  std::deque<std::string> proposals;   // suitors whose boxes are open, oldest first
  int tradeAsks = 0;
  int owedSectData = 0;  // 宗门_数据 sent and not yet answered: only it brings 宗门_基础数据
  // The trade: the partner's name, and the partner's offer as this player
  // was shown it (item, level and wear → count; stones).
  std::string tradingWith;
  std::map<std::tuple<int, int, int>, long long> shownItems;
  long long shownStones = 0;
  bool settled = false;  // 交易成功 came in this step
  int dualAsks = 0;
  bool online() const { return client != nullptr; }
};

// One step of a plan: a request (or a step of the model's own, "#…") whose
// fields are decided when it runs; no fields function: the usual generator.
struct Planned {
  std::size_t actor = 0;
  std::string type;
  std::function<std::optional<Fields>()> fields;
};

class Play {
 public:
  Play(ZoneHarness& zone, const PlayOptions& options)
      : zone_(zone), data_(shippedData()), options_(options), rng_(options.seed) {
    report_.seed = options.seed;
    if (!options.proposalWhileBoxOpen) report_.switches += "QINGLAN_PLAY_PROPOSAL_WHILE_BOX_OPEN=0 ";
    if (!options.renameWithPartner) report_.switches += "QINGLAN_PLAY_RENAME_WITH_PARTNER=0 ";
  }

  PlayReport run() {
    zone_.random.seed(options_.seed);
    for (int n = 0; n < options_.players; ++n) enter(n);
    sent_ = zone_.zone().requestsRead();
    held_ = snapshot();
    for (const RequestType& t : requestTypes()) sweep_.push_back(std::string(t.name));
    std::shuffle(sweep_.begin(), sweep_.end(), rng_);
    for (const auto& [id, c] : held_) fault(checkRecords(data_, c));
    for (int step = 0; step < options_.steps && report_.ok(); ++step) {
      report_.steps = step + 1;
      stepOnce(step);
    }
    if (report_.ok()) checkDatabase();
    return std::move(report_);
  }

 private:
  // ---- the random source of the run ----
  int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
  bool chance(int percent) { return pick(100) < percent; }
  template <class T>
  T oneOf(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(pick(static_cast<int>(v.size())))];
  }

  std::string amount(long long honestHigh) {
    static const std::vector<std::string> hostile{
        "0",   "-1", "-100", "99999", "2147483648", "9223372036854775807", "99999999999999999999", "1.5",
        "abc", "",   " 2",   "+2",    "0x10"};
    if (chance(70)) return std::to_string(1 + pick(static_cast<int>(std::clamp<long long>(honestHigh, 1, 1000000))));
    return oneOf(hostile);
  }

  // ---- actors ----
  void enter(int n) {
    Actor a;
    a.account = "player" + std::to_string(n + 1);
    a.password = "pw-" + a.account;
    a.name = kNames[static_cast<std::size_t>(n) % kNames.size()];
    a.machine = n + 1;
    a.client = zone_.player(a.account, a.name, a.machine);
    for (const Character& c : zone_.zone().onlineCharacters())
      if (c.name == a.name) a.id = c.id;
    if (a.id == 0) report_.faults.push_back("the character " + a.name + " was not created");
    actors_.push_back(std::move(a));
  }

  std::vector<std::size_t> onlineActors() const {
    std::vector<std::size_t> out;
    for (std::size_t n = 0; n < actors_.size(); ++n)
      if (actors_[n].online()) out.push_back(n);
    return out;
  }
  const Character& self(const Actor& a) { return held_[a.id]; }

  std::string someName(const Actor& a) {
    const int roll = pick(100);
    if (roll < 75) return actors_[static_cast<std::size_t>(pick(static_cast<int>(actors_.size())))].name;
    if (roll < 85) return a.name;
    if (roll < 92) return "无此人";
    return oneOf(std::vector<std::string>{"", std::string(300, 'x'), "\"", "青云子 "});
  }

  std::string slot(const Actor& a, const std::function<bool(const ItemRecord&)>& wanted = {}) {
    const Character& c = self(a);
    std::vector<int> fit;
    for (int n = 0; n < zone::kBagSlots; ++n) {
      const ItemRecord& r = c.bag[static_cast<std::size_t>(n)];
      if (!r.empty() && (!wanted || wanted(r))) fit.push_back(n + 1);
    }
    if (!fit.empty() && chance(85)) return std::to_string(oneOf(fit));
    return oneOf(std::vector<std::string>{"0", "81", "-1", "1", "80", "999999999999", "x", ""});
  }

  // The action an item's rules name: opened, used, read or sold.
  std::string actionFor(const Actor& a, const std::string& slotText) {
    const Character& c = self(a);
    const int n = std::atoi(slotText.c_str());
    if (n < 1 || n > zone::kBagSlots || c.bag[static_cast<std::size_t>(n - 1)].empty()) return "出售";
    const int id = c.bag[static_cast<std::size_t>(n - 1)].id;
    const zone::Rules& rules = data_.rules;
    if (rules.open.contains(id)) return "打开";
    if (rules.use.contains(id)) return "使用";
    if (rules.comprehend.contains(id) || rules.comprehendLearns.contains(id)) return "参悟";
    return "出售";
  }

  // Lies now and then: `lies` in a hundred offers carry one.
  std::string offer(const Actor& a, int lies = 50) {
    const Character& c = self(a);
    std::vector<int> filled;
    for (int n = 0; n < zone::kBagSlots; ++n)
      if (!c.bag[static_cast<std::size_t>(n)].empty()) filled.push_back(n);
    const bool lying = chance(lies);
    if (lying && chance(10))
      return oneOf(std::vector<std::string>{"{\"1\":", "[]", "", "{\"灵石\":\"1\",\"灵石\":\"2\"}"});
    std::string text = "{";
    const int places = filled.empty() ? 0 : pick(4);
    std::vector<int> used;
    for (int p = 1; p <= places; ++p) {
      int n = oneOf(filled);
      if (lying && !used.empty() && chance(30)) n = used.front();  // the same slot twice
      used.push_back(n);
      const ItemRecord& r = c.bag[static_cast<std::size_t>(n)];
      std::string count = std::to_string(1 + pick(static_cast<int>(std::min<long long>(r.count, 1000))));
      std::string id = std::to_string(r.id);
      std::string where = std::to_string(n + 1);
      if (lying && chance(25))
        count = oneOf(std::vector<std::string>{std::to_string(r.count + 1), "-1", "0", "99999999999999999999"});
      if (lying && chance(10)) id = "10002";
      if (lying && chance(10)) where = oneOf(std::vector<std::string>{"0", "81", "-3"});
      text += "\"" + std::to_string(p) + "\":{\"背包ID\":\"" + where + "\",\"ID\":\"" + id + "\",\"类型\":\"" +
              std::to_string(r.kind) + "\",\"数量\":\"" + count + "\",\"耐久\":\"0\",\"数值\":\"0\"},";
    }
    std::string stones = std::to_string(pick(static_cast<int>(std::clamp<long long>(c.stones / 4, 1, 1000000))));
    if (lying && chance(25))
      stones = oneOf(std::vector<std::string>{"-5", std::to_string(c.stones + 1), "9223372036854775807"});
    return text + "\"灵石\":\"" + stones + "\"}";
  }

  std::string materials(const Actor& a) {
    const auto& recipes = data_.economy.alchemy.recipes;
    std::vector<std::pair<int, long long>> mix;
    if (!recipes.empty() && chance(60)) {
      const zone::AlchemyRecipe recipe = oneOf(recipes);
      for (const auto& [id, n] : recipe.materials) mix.push_back({id, n});
    } else {
      const Character& c = self(a);
      for (int k = pick(3); k >= 0; --k) {
        const ItemRecord& r = c.bag[static_cast<std::size_t>(pick(zone::kBagSlots))];
        if (!r.empty()) mix.push_back({r.id, 1 + pick(3)});
      }
    }
    if (chance(10))
      return oneOf(std::vector<std::string>{"", "{}", "[{\"ID\":\"10001\",\"数量\":\"-1\"}]",
                                            "[{\"ID\":\"10001\",\"数量\":\"999999999\"}]"});
    std::string text = "[";
    for (const auto& [id, n] : mix)
      text += std::string(text.size() > 1 ? "," : "") + "{\"ID\":\"" + std::to_string(id) + "\",\"数量\":\"" +
              std::to_string(n) + "\"}";
    return text + "]";
  }

  template <class Map>
  std::string keyOf(const Map& m, std::string hostile) {
    if (m.empty() || chance(10)) return hostile;
    auto it = m.begin();
    std::advance(it, pick(static_cast<int>(m.size())));
    return it->first;
  }
  std::string sectName() {
    const auto& sects = data_.social.sects;
    if (sects.empty() || chance(10)) return oneOf(std::vector<std::string>{"", "无名宗", "空"});
    return oneOf(sects).name;
  }

  // Nothing: the step is skipped (a proposal the run holds back).
  std::optional<Fields> fieldsFor(const std::string& type, Actor& a) {
    const std::vector<std::string> yesNo{"同意", "同意", "同意", "不同意", "也许", ""};
    if (type == "登录") return Fields{testMachineCode(a.machine)};
    if (type == "注册") return Fields{chance(70) ? testMachineCode(a.machine) : testMachineCode(50 + pick(9))};
    if (type == "新建角色") return Fields{oneOf(std::vector<std::string>{"男", "女", "x"}), someName(a)};
    if (type == "物品_使用出售") {
      const std::string where = slot(a);
      return Fields{chance(70) ? actionFor(a, where)
                               : oneOf(std::vector<std::string>{"使用", "出售", "打开", "参悟", "吃"}),
                    where, amount(2)};
    }
    if (type == "装备法宝")
      return Fields{slot(a, [&](const ItemRecord& r) {
        const zone::ItemDef* d = data_.item(r.id);
        return d != nullptr && d->slot != zone::TreasureSlot::None;
      })};
    if (type == "卸下法宝") return Fields{oneOf(std::vector<std::string>{"武器", "服饰", "特殊", "头"})};
    if (type == "法宝_强化_修理") {
      return Fields{oneOf(std::vector<std::string>{"强化", "修理", "熔炼"}), slot(a, [&](const ItemRecord& r) {
                      const zone::ItemDef* d = data_.item(r.id);
                      return d != nullptr && d->slot != zone::TreasureSlot::None;
                    })};
    }
    if (type == "物品_购买") {
      std::string id = data_.shop.empty() || chance(10) ? oneOf(std::vector<std::string>{"10008", "0", "-1", "abc"})
                                                        : std::to_string(oneOf(data_.shop).first);
      return Fields{id, amount(3)};
    }
    if (type == "交易申请" || type == "队伍_加入" || type == "队伍_踢队员" || type == "队伍_取队友战力" ||
        type == "战斗_挑战道友")
      return Fields{someName(a)};
    if (type == "交易_是否同意") {
      a.tradeAsks = std::max(0, a.tradeAsks - 1);
      return Fields{oneOf(yesNo)};
    }
    if (type == "交易_确认") return Fields{offer(a)};
    if (type == "炼丹") return Fields{materials(a)};
    if (type == "挖矿游戏") {
      const long long cap = data_.economy.mine.cap;
      return Fields{chance(70)
                        ? std::to_string(pick(static_cast<int>(std::clamp<long long>(cap, 1, 1000000)) + 1))
                        : oneOf(std::vector<std::string>{std::to_string(cap + 1), "-1", "99999999999999999999", "x"})};
    }
    if (type == "宗门_数据" || type == "宗门_加入" || type == "宗门_学习功法" || type == "宗门_退出")
      return Fields{sectName()};
    if (type == "专精")
      return Fields{oneOf(std::vector<std::string>{"体质", "武学", "道法", "身法", "运气"}), amount(2)};
    if (type == "技能_熟练_遗忘")
      return Fields{oneOf(std::vector<std::string>{"熟练", "遗忘", "熟练", "飞升"}),
                    oneOf(std::vector<std::string>{"技能一", "技能二", "技能三", "技能四"}), amount(3)};
    if (type == "演武榜_挑战")
      return Fields{oneOf(std::vector<std::string>{"榜一", "榜二", "榜三", "榜四", "榜五", "榜六"})};
    if (type == "喜结良缘") {
      std::string name = someName(a);
      if (!options_.proposalWhileBoxOpen)
        for (const Actor& b : actors_)
          if (b.name == name && !b.proposals.empty()) return std::nullopt;
      return Fields{name};
    }
    if (type == "喜结良缘_是否同意" || type == "双修_是否同意") return Fields{oneOf(yesNo)};
    if (type == "取BOSS血量" || type == "挑战BOSS") return Fields{keyOf(data_.world.bosses, "无名妖")};
    if (type == "宗门_宗门战") {
      const auto& places = data_.world.sectWar.seizable;
      return Fields{places.empty() || chance(10) ? std::string("无名山") : oneOf(places)};
    }
    if (type == "副本_置状态" || type == "副本_取结果") return Fields{keyOf(data_.world.places, "无名洞")};
    if (type == "户部_更改道号" && !options_.renameWithPartner && !self(a).partner.empty()) return std::nullopt;
    if (type == "户部_更改道号") return Fields{chance(70) ? oneOf(kNewNames) : someName(a)};
    if (type == "户部_修改密码") {
      // The same password again: the run keeps signing in with it.
      return Fields{chance(80) ? a.password : std::string(),
                    chance(85) ? testMachineCode(a.machine) : testMachineCode(99)};
    }
    // Any other request: its fields filled with the run's usual values.
    Fields fields;
    if (auto t = findRequestType(type))
      for (std::size_t n = 0; n < t->fields.size(); ++n) fields.push_back(chance(50) ? someName(a) : amount(5));
    return fields;
  }

  // ---- steps ----
  void note(std::string line) {
    report_.lastSteps.push_back(std::move(line));
    if (report_.lastSteps.size() > kStepsKept) report_.lastSteps.pop_front();
  }
  void fault(const std::vector<std::string>& found) {
    for (const std::string& f : found) report_.faults.push_back(f);
  }
  void fault(std::string found) { report_.faults.push_back(std::move(found)); }

  std::string chooseType() {
    // Weights: the requests that move stones, items and people come more often.
    static const std::map<std::string, int> kWeights{
        {"物品_使用出售", 6},  {"物品_购买", 6},   {"装备法宝", 4},      {"卸下法宝", 3},
        {"法宝_强化_修理", 4}, {"交易申请", 5},    {"交易_是否同意", 5}, {"交易_确认", 6},
        {"交易_结算", 5},      {"交易_退出", 2},   {"喜结良缘", 4},      {"喜结良缘_是否同意", 5},
        {"队伍_加入", 3},      {"副本_置状态", 3}, {"副本_取结果", 3},   {"#下线", 3},
        {"#上线", 4},          {"#重登", 2},       {"#轮", 5},           {"#时", 3},
        {"#交易", 3},          {"#调包", 1},       {"#结缘", 2},         {"#组队", 2}};
    std::vector<std::pair<std::string, int>> table;
    for (const RequestType& t : requestTypes()) {
      auto w = kWeights.find(std::string(t.name));
      table.push_back({std::string(t.name), w == kWeights.end() ? 2 : w->second});
    }
    for (const auto& [name, w] : kWeights)
      if (name.starts_with("#")) table.push_back({name, w});
    int total = 0;
    for (const auto& [name, w] : table) total += w;
    int roll = pick(total);
    for (const auto& [name, w] : table) {
      if (roll < w) return name;
      roll -= w;
    }
    return table.front().first;
  }

  void stepOnce(int step) {
    std::size_t who = 0;
    std::string type;
    std::function<std::optional<Fields>()> planned;
    if (!sweep_.empty()) {
      // Every request of the table once first, each from a player the seed picks.
      type = sweep_.front();
      sweep_.pop_front();
      auto online = onlineActors();
      if (online.empty()) return;
      who = oneOf(online);
    } else if (!plan_.empty() && chance(75)) {
      Planned p = std::move(plan_.front());
      plan_.pop_front();
      who = p.actor;
      type = p.type;
      planned = std::move(p.fields);
      if (!actors_[who].online() && !type.starts_with("#")) return;
    } else {
      type = chooseType();
      auto online = onlineActors();
      if (online.empty() || type == "#上线") {
        std::vector<std::size_t> offline;
        for (std::size_t n = 0; n < actors_.size(); ++n)
          if (!actors_[n].online()) offline.push_back(n);
        if (offline.empty()) return;
        type = "#上线";
        who = oneOf(offline);
      } else {
        who = oneOf(online);
      }
    }
    Actor& a = actors_[who];
    Allowance allowed;
    std::optional<std::pair<std::string, std::string>> marriage;  // the answerer and the suitor whose box it read
    std::string line = std::to_string(step) + " " + a.name + " " + type;
    if (type.starts_with("#")) {
      std::optional<Fields> f = planned ? planned() : std::nullopt;
      if (!meta(type, who, f, allowed)) return;
      if (f && !f->empty()) line += " " + f->front();
    } else {
      std::optional<Fields> fields = planned ? planned() : fieldsFor(type, a);
      if (!fields) return;
      if (type == "喜结良缘_是否同意" && !a.proposals.empty()) {
        if ((*fields)[0] == "同意") marriage = std::pair{a.name, a.proposals.front()};
        a.proposals.pop_front();
      }
      allowed = allowanceFor(data_, type, *fields, self(a), onlineActors().size());
      for (const std::string& f : *fields) line += " [" + f + "]";
      const std::string json = buildRequest(type, a.client->credentials, std::span<const std::string>(*fields));
      if (json.empty()) return fault("the run built no request for " + line);
      a.client->sendJson(json);
      ++sent_;
      if (type == "宗门_数据") ++a.owedSectData;
      ++report_.sent[type];
      if (type == "登录" || type == "注册") {
        // Both are answered after a worker's hashing, or at once.
        if (!a.client->waitFor(type == "登录" ? K::Login : K::Register)) fault("no answer to " + line);
      } else if (type == "户部_修改密码") {
        // The hash is made on a worker: its answer comes after the next ones.
        while (auto m = a.client->waitFor(K::Misc)) {
          JsonDocument doc;
          doc.parse(m->data);
          if (doc.text("类型") == "户部") break;
        }
      }
    }
    note(line);
    barrier();
    Holdings now = snapshot();
    for (std::size_t n : onlineActors()) {
      auto c = now.find(actors_[n].id);
      if (c == now.end()) {
        fault(actors_[n].name + " is signed in but the zone holds no character");
        continue;
      }
      fault(checkRecords(data_, c->second));
    }
    fault(checkStep(held_, now, allowed));
    if (totalStones(now) != totalStones(held_) || totalItems(now) != totalItems(held_))
      ++report_.reached["changed by " + type];
    checkPartners(now, marriage);
    checkTrades(now);
    if (type == "#上线" || type == "#重登" || type == "登录") checkSameAfterSignIn(a, now);
    for (Actor& b : actors_)
      if (auto c = now.find(b.id); c != now.end()) b.name = c->second.name;
    held_ = std::move(now);
    if (step % kDatabaseEvery == kDatabaseEvery - 1) checkDatabase();
  }

  // The model's own steps; false: nothing to do.
  bool meta(const std::string& type, std::size_t who, const std::optional<Fields>& f, Allowance& allowed) {
    Actor& a = actors_[who];
    if (type == "#轮") {
      zone_.clock.set(later(zone_.clock.now(), zone_.options.tickSeconds));
      allowed = roundAllowance(data_, onlineActors().size());
      zone_.zone().tickNow();
      return true;
    }
    if (type == "#时") {
      static const std::vector<long long> kJumps{180, 3600, 5 * 3600, 11 * 3600, 24 * 3600};
      zone_.clock.set(later(zone_.clock.now(), f && !f->empty() ? std::stoll(f->front()) : oneOf(kJumps)));
      return true;
    }
    if (type == "#下线") {
      if (!a.online()) return false;
      a.client.reset();
      waitUntil([&](const std::vector<Character>& online) {
        return std::none_of(online.begin(), online.end(), [&](const Character& c) { return c.id == a.id; });
      });
      return true;
    }
    if (type == "#上线" || type == "#重登") {
      if (a.online() != (type == "#重登")) return false;
      auto client = zone_.connect();
      const std::string answer = client->signIn(a.account, a.password, testMachineCode(a.machine));
      ++sent_;
      if (answer != "登陆成功") {
        fault(a.name + " could not sign in again: " + answer);
        return true;
      }
      // The older connection stays open, signed out, and is told so.
      if (a.client && !a.client->waitFor(K::SignOff)) fault("the older session of " + a.name + " was not signed out");
      a.client = std::move(client);
      a.tradeAsks = a.dualAsks = a.owedSectData = 0;
      return true;
    }
    if (type == "#交易" || type == "#调包" || type == "#结缘" || type == "#组队") {
      auto online = onlineActors();
      if (online.size() < 2) return false;
      std::size_t other = oneOf(online);
      if (other == who)
        other = online[(std::find(online.begin(), online.end(), who) - online.begin() + 1) % online.size()];
      planFor(type, who, other);
      return false;
    }
    return false;
  }

  std::function<std::optional<Fields>()> fixed(Fields f) {
    return [f] { return std::optional<Fields>(f); };
  }
  std::function<std::optional<Fields>()> nameOf(std::size_t who) {
    return [this, who] { return std::optional<Fields>(Fields{actors_[who].name}); };
  }

  void planFor(const std::string& kind, std::size_t a, std::size_t b) {
    // The applicant gives up a 交易凭证 when a trade opens.
    if ((kind == "#交易" || kind == "#调包") && data_.economy.trade.voucher != 0)
      plan_.push_back({a, "物品_购买", fixed({std::to_string(data_.economy.trade.voucher), "1"})});
    if (kind == "#交易") {
      plan_.push_back({a, "交易申请", nameOf(b)});
      plan_.push_back({b, "交易_是否同意", fixed({"同意"})});
      plan_.push_back({a, "交易_确认", [this, a] { return std::optional<Fields>(Fields{offer(actors_[a], 15)}); }});
      plan_.push_back({b, "交易_确认", [this, b] { return std::optional<Fields>(Fields{offer(actors_[b], 15)}); }});
      const int twist = pick(100);
      if (twist < 30) {
        // Bait and switch: the offered things change hands in the bag
        // (worn, refined, sold) after the partner saw them.
        const std::string type = oneOf(std::vector<std::string>{"装备法宝", "法宝_强化_修理", "物品_使用出售"});
        plan_.push_back({a, type, [this, a, type] { return fieldsFor(type, actors_[a]); }});
      }
      plan_.push_back({a, "交易_结算", fixed({})});
      if (twist >= 30 && twist < 45) {
        // A sign-out while the partner is about to settle, and back.
        plan_.push_back({a, "#下线", fixed({})});
        plan_.push_back({a, "#上线", fixed({})});
      }
      plan_.push_back({b, "交易_结算", fixed({})});
    } else if (kind == "#调包") {
      // Two of one treasure, one worn and the other refined and offered;
      // wearing the offered one after the partner saw it drops the plain
      // one into its slot.
      int treasure = 0;
      long long cheapest = 0;
      for (const auto& [id, price] : data_.shop) {
        const zone::ItemDef* d = data_.item(id);
        if (d != nullptr && d->slot != zone::TreasureSlot::None && (treasure == 0 || price < cheapest))
          treasure = id, cheapest = price;
      }
      if (treasure == 0) return;
      auto slotOf = [this, a, treasure](bool refined) {
        const Character& c = self(actors_[a]);
        for (int n = 0; n < zone::kBagSlots; ++n) {
          const ItemRecord& r = c.bag[static_cast<std::size_t>(n)];
          if (r.id == treasure && (r.level > 0) == refined) return std::to_string(n + 1);
        }
        return std::string("0");
      };
      for (int n = 0; n < 2; ++n) plan_.push_back({a, "物品_购买", fixed({std::to_string(treasure), "1"})});
      plan_.push_back({a, "装备法宝", [slotOf] { return std::optional<Fields>(Fields{slotOf(false)}); }});
      for (int n = 0; n < 3; ++n)
        plan_.push_back({a, "法宝_强化_修理", [slotOf] {
                           return std::optional<Fields>(Fields{"强化", slotOf(false)});
                         }});
      plan_.push_back({a, "交易申请", nameOf(b)});
      plan_.push_back({b, "交易_是否同意", fixed({"同意"})});
      plan_.push_back({a, "交易_确认", [this, a, slotOf, treasure]() -> std::optional<Fields> {
                         const std::string where = slotOf(true);
                         if (where == "0") return Fields{"{\"灵石\":\"0\"}"};
                         const ItemRecord& r = self(actors_[a]).bag[static_cast<std::size_t>(std::stoi(where) - 1)];
                         return Fields{"{\"1\":{\"背包ID\":\"" + where + "\",\"ID\":\"" + std::to_string(treasure) +
                                       "\",\"类型\":\"" + std::to_string(r.kind) +
                                       "\",\"数量\":\"1\",\"耐久\":\"0\",\"数值\":\"0\"},\"灵石\":\"0\"}"};
                       }});
      plan_.push_back({b, "交易_确认", fixed({"{\"灵石\":\"0\"}"})});
      plan_.push_back({a, "装备法宝", [slotOf] { return std::optional<Fields>(Fields{slotOf(true)}); }});
      plan_.push_back({a, "交易_结算", fixed({})});
      plan_.push_back({b, "交易_结算", fixed({})});
    } else if (kind == "#结缘") {
      // A rival suitor now and then, who proposes while the first box is open.
      std::vector<std::size_t> suitors{a};
      for (std::size_t r : onlineActors())
        if (r != a && r != b && suitors.size() < 2 && chance(50)) suitors.push_back(r);
      for (std::size_t s : suitors) {
        // The gift and the card: what is there to open or sell first.
        for (int n = 0; n < 2; ++n) {
          plan_.push_back({s, "物品_使用出售", [this, s]() -> std::optional<Fields> {
                             const std::string where = slot(actors_[s]);
                             return Fields{actionFor(actors_[s], where), where, "1"};
                           }});
        }
        plan_.push_back({s, "物品_购买", fixed({std::to_string(data_.meeting.marriageCard), "1"})});
      }
      for (std::size_t s : suitors) {
        plan_.push_back({s, "喜结良缘", [this, b]() -> std::optional<Fields> {
                           if (!options_.proposalWhileBoxOpen && !actors_[b].proposals.empty()) return std::nullopt;
                           return Fields{actors_[b].name};
                         }});
      }
      plan_.push_back({b, "喜结良缘_是否同意", fixed({"同意"})});
      plan_.push_back({a, "#时", fixed({std::to_string(12 * 3600)})});
      plan_.push_back({a, "进入双修", fixed({})});
      plan_.push_back({b, "双修_是否同意", fixed({"同意"})});
    } else {
      const std::string place = keyOf(data_.world.places, "无名洞");
      const auto* rule = data_.world.place(place);
      plan_.push_back({a, "队伍_创建", fixed({})});
      plan_.push_back({b, "队伍_加入", nameOf(a)});
      plan_.push_back({a, "副本_置状态", fixed({place})});
      plan_.push_back({a, "#时", fixed({std::to_string(rule != nullptr ? rule->seconds : 60)})});
      plan_.push_back({a, "副本_取结果", fixed({place})});
      plan_.push_back({a, "队伍_踢队员", nameOf(b)});
    }
  }

  // Waits on the zone's own state, with a deadline.
  void waitUntil(const std::function<bool(const std::vector<Character>&)>& done) {
    const auto deadline = std::chrono::steady_clock::now() + ZoneClient::kWait;
    while (!done(zone_.zone().onlineCharacters())) {
      if (std::chrono::steady_clock::now() > deadline) return fault("the zone did not get to a state in time");
    }
  }

  // Once the zone has taken every request sent, each client's 宗门_数据
  // comes back after all that was sent to it before (no other request brings
  // its answer, so counting them tells the last one); what came meanwhile
  // is read.
  void barrier() {
    const auto deadline = std::chrono::steady_clock::now() + ZoneClient::kWait;
    while (zone_.zone().requestsRead() < sent_) {
      if (std::chrono::steady_clock::now() > deadline) return fault("the zone did not take every request in time");
    }
    for (std::size_t n : onlineActors()) {
      Actor& a = actors_[n];
      a.client->send("宗门_数据", {""});
      ++sent_;
      ++a.owedSectData;
      bool answered = true;
      while (a.owedSectData > 0 && (answered = a.client->waitFor(K::SectData).has_value())) --a.owedSectData;
      if (!answered) {
        if (a.client->closedByPeer(std::chrono::milliseconds(0)))
          fault("the zone closed the connection of " + a.name);
        else
          fault("the zone did not answer " + a.name);
        a.client.reset();
        continue;
      }
      while (auto m = a.client->next(std::chrono::milliseconds(0))) {
        if (m->kind == K::Misc && m->data.find("交易成功") != std::string::npos) ++report_.reached["trade settled"];
        if (m->kind == K::MarriageAsk) {
          const auto end = m->data.find("托花月媒");
          a.proposals.push_back(m->data.substr(0, end));
        } else if (m->kind == K::TradeEnter) {
          a.tradingWith = m->data;
          a.shownItems.clear();
          a.shownStones = 0;
        } else if (m->kind == K::TradeContent) {
          JsonDocument doc;
          doc.parse(m->data);
          a.shownItems.clear();
          for (int p = 1; p <= 5; ++p) {
            const std::string at = std::to_string(p) + "/";
            const int id = std::atoi(doc.text(at + "ID").c_str());
            if (id != 0)
              a.shownItems[{id, std::atoi(doc.text(at + "数值").c_str()), std::atoi(doc.text(at + "耐久").c_str())}] +=
                  std::atoll(doc.text(at + "数量").c_str());
          }
          a.shownStones = std::atoll(doc.text("灵石").c_str());
        } else if (m->kind == K::Misc && m->data.find("交易成功") != std::string::npos) {
          a.settled = true;
        } else if (m->kind == K::TradeAsk) {
          ++a.tradeAsks;
        } else if (m->kind == K::DualAsk) {
          ++a.dualAsks;
        }
      }
    }
  }

  Holdings snapshot() {
    Holdings now = held_;
    onlineIds_.clear();
    for (Character& c : zone_.zone().onlineCharacters()) {
      onlineIds_.insert(c.id);
      now[c.id] = std::move(c);
    }
    return now;
  }

  // New partners only as an answer the player gave to the box they read;
  // both sides name each other. Only the signed-in: a signed-out player's
  // partner is read again at sign-in.
  void checkPartners(const Holdings& now, const std::optional<std::pair<std::string, std::string>>& consent) {
    std::map<std::string, const Character*> byName;
    for (const auto& [id, c] : now) byName[c.name] = &c;
    for (const auto& [id, c] : now) {
      if (!onlineIds_.contains(id)) continue;
      if (c.partner.empty()) {
        std::erase_if(partners_, [id](const auto& pair) { return pair.first == id || pair.second == id; });
        continue;
      }
      auto other = byName.find(c.partner);
      if (other == byName.end() || (onlineIds_.contains(other->second->id) && other->second->partner != c.name)) {
        fault(c.name + " names " + c.partner + " as partner, who does not name them back");
        continue;
      }
      // A bond answered before stays one, under any new name.
      const std::pair pair{std::min(c.id, other->second->id), std::max(c.id, other->second->id)};
      if (partners_.contains(pair)) continue;
      const bool answered = consent && ((consent->first == c.name && consent->second == c.partner) ||
                                        (consent->second == c.name && consent->first == c.partner));
      if (!answered) {
        fault(c.name + " is now bound to " + c.partner + " without an answer to " + c.partner + "'s proposal" +
              (consent ? " (the answer was to " + consent->second + "'s)" : ""));
      } else {
        partners_.insert(pair);
        ++report_.reached["partners bound"];
      }
    }
  }

  // A settled trade moves exactly what each side was shown of the other's
  // offer: item by item with its level and wear, and the stones.
  void checkTrades(const Holdings& now) {
    auto records = [](const Character& c) {
      std::map<std::tuple<int, int, int>, long long> out;
      for (const ItemRecord& r : c.bag)
        if (!r.empty()) out[{r.id, r.level, r.durability}] += r.count;
      for (const ItemRecord& r : c.equipment)
        if (!r.empty()) out[{r.id, r.level, r.durability}] += r.count;
      return out;
    };
    for (Actor& a : actors_) {
      if (!std::exchange(a.settled, false)) continue;
      auto partner =
          std::find_if(actors_.begin(), actors_.end(), [&](const Actor& b) { return b.name == a.tradingWith; });
      if (partner == actors_.end() || !held_.contains(a.id) || !now.contains(a.id)) continue;
      auto expected = records(held_.at(a.id));
      for (const auto& [key, n] : a.shownItems) expected[key] += n;
      for (const auto& [key, n] : partner->shownItems) expected[key] -= n;
      std::erase_if(expected, [](const auto& e) { return e.second == 0; });
      const Character& after = now.at(a.id);
      if (records(after) != expected)
        fault(a.name + " holds other items after the trade than " + a.tradingWith + "'s offer as shown");
      const long long stones = held_.at(a.id).stones + a.shownStones - partner->shownStones;
      if (after.stones != stones)
        fault(a.name + " holds " + std::to_string(after.stones) + " stones after the trade, the offers as shown give " +
              std::to_string(stones));
    }
  }

  void checkSameAfterSignIn(const Actor& a, const Holdings& now) {
    auto before = held_.find(a.id);
    auto after = now.find(a.id);
    if (before == held_.end() || after == now.end()) return;
    if (before->second.stones != after->second.stones || before->second.bag != after->second.bag ||
        before->second.equipment != after->second.equipment)
      fault(a.name + " signed in to other stones or items than the zone held before (" +
            std::to_string(before->second.stones) + " → " + std::to_string(after->second.stones) + " stones)");
  }

  void checkDatabase() {
    std::vector<const Character*> signedOut;
    for (const Actor& a : actors_)
      if (!a.online()) signedOut.push_back(&held_[a.id]);
    fault(databaseFaults(zone_.zone().dataDir(), data_, signedOut, partners_));
  }

  ZoneHarness& zone_;
  const zone::GameData& data_;
  PlayOptions options_;
  std::mt19937 rng_;
  std::vector<Actor> actors_;
  std::deque<Planned> plan_;
  std::deque<std::string> sweep_;
  std::uint64_t sent_ = 0;            // requests sent over every connection
  std::set<std::int64_t> onlineIds_;  // in the last snapshot
  Holdings held_;
  Bonds partners_;
  PlayReport report_;
};

}  // namespace

std::string PlayReport::summary() const {
  std::string text = "play seed " + std::to_string(seed) + ", " + std::to_string(steps) + " steps";
  for (const std::string& f : faults) text += "\n  fault: " + f;
  for (const auto& [what, times] : reached) text += "\n  " + what + ": " + std::to_string(times);
  if (!faults.empty()) {
    text += "\n  the steps before it:";
    for (const std::string& s : lastSteps) text += "\n    " + s;
  }
  text += "\n  replay: " + switches + "QINGLAN_PLAY_SEED=" + std::to_string(seed) +
          " QINGLAN_PLAY_STEPS=" + std::to_string(steps) +
          " build-dev/tests/qinglan_zone_tests --gtest_filter='ZonePlay.*'";
  return text;
}

PlayReport runPlay(ZoneHarness& zone, const PlayOptions& options) { return Play(zone, options).run(); }

}  // namespace qinglan::test
