#include "soak/soak_player.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "core/request_envelope.h"
#include "protocol/json_document.h"
#include "protocol/request_table.h"

namespace qinglan::soak {
namespace {

using K = MessageKind;
using Fields = std::vector<std::string>;
constexpr std::string_view kWelcome = "注册成功，请牢记您的账号和密码。";
constexpr std::string_view kTaken = "该账号已被注册，请换一个账号。";

int roll(Rng& rng, int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<std::uint64_t>(n)); }
bool chance(Rng& rng, int percent) { return roll(rng, 100) < percent; }
template <class T>
const T& oneOf(Rng& rng, const std::vector<T>& v) {
  return v[static_cast<std::size_t>(roll(rng, static_cast<int>(v.size())))];
}
template <class Map>
std::string keyOf(Rng& rng, const Map& m, std::string fallback) {
  if (m.empty() || chance(rng, 5)) return fallback;
  auto it = m.begin();
  std::advance(it, roll(rng, static_cast<int>(m.size())));
  return it->first;
}

// Mostly small honest amounts; now and then what a broken client sends.
std::string amount(Rng& rng, int honestHigh) {
  static const std::vector<std::string> odd{"0", "-1", "99999", "9223372036854775807", "1.5", "abc", ""};
  return chance(rng, 92) ? std::to_string(1 + roll(rng, honestHigh)) : oneOf(rng, odd);
}

// How often each request comes: the ones that move stones, items and
// people most.
int weightOf(std::string_view type) {
  static const std::map<std::string_view, int> kWeights{{"登录", 0},
                                                        {"注册", 0},
                                                        {"新建角色", 0},
                                                        {"物品_使用出售", 8},
                                                        {"物品_购买", 8},
                                                        {"装备法宝", 4},
                                                        {"卸下法宝", 3},
                                                        {"法宝_强化_修理", 4},
                                                        {"交易申请", 6},
                                                        {"交易_退出", 1},
                                                        {"交易_是否同意", 1},
                                                        {"交易_确认", 1},
                                                        {"交易_结算", 1},
                                                        {"炼丹", 4},
                                                        {"挖矿游戏", 3},
                                                        {"喜结良缘", 2},
                                                        {"喜结良缘_是否同意", 1},
                                                        {"双修_是否同意", 1},
                                                        {"户部_修改密码", 1},
                                                        {"户部_更改道号", 1},
                                                        {"灵石_背包", 3}};
  auto it = kWeights.find(type);
  return it == kWeights.end() ? 2 : it->second;
}

std::string nameOf(int index) { return "道友" + std::to_string(index + 1); }

}  // namespace

SoakPlayer::SoakPlayer(int index, const Clock& clock)
    : clock_(clock),
      index_(index),
      account_("soak" + std::to_string(index + 1)),
      password_("pw-soak-" + std::to_string(index + 1)),
      name_(nameOf(index)),
      address_("127.10." + std::to_string(index / 250) + "." + std::to_string(1 + index % 250)),
      machine_(test::testMachineCode(index + 1)) {}

std::string SoakPlayer::enter(int gamePort, PlayTally& tally) {
  client_ = std::make_unique<test::ZoneClient>(clock_);
  if (!client_->connect(gamePort, "127.0.0.1", address_) || !client_->waitFor(K::Connect)) {
    client_.reset();
    return {};
  }
  if (!registered_) {
    const std::string answer = client_->registerAccount(account_, password_, machine_);
    // "Taken": the zone stored it and was killed before the answer left.
    if (answer == kWelcome || answer == kTaken) registered_ = true;
    if (!registered_) {
      client_.reset();
      return {};
    }
  }
  const std::string answer = client_->signIn(account_, password_, machine_);
  if (answer.empty()) {  // the zone went away meanwhile
    client_.reset();
    return {};
  }
  if (answer != "登陆成功" && answer != "暂无角色") {
    client_.reset();
    return account_ + " could not sign in again: " + answer;
  }
  ++tally.signIns;
  if (answer == "暂无角色") {
    if (created_) {
      client_.reset();
      return account_ + " lost the character " + name_ + " the zone had confirmed";
    }
    client_->send("新建角色", {index_ % 2 ? "女" : "男", name_});
    auto made = client_->waitFor(K::CreateCharacter);
    if (!made || made->data != "角色创建成功") {
      client_.reset();
      return {};
    }
    created_ = true;
    client_->send("物品_使用出售", {"打开", "1", "1"});  // the starter box
  }
  created_ = true;
  client_->send("灵石_背包");
  return {};
}

void SoakPlayer::send(const std::string& type, const Fields& fields, PlayTally& tally) {
  if (!client_) return;
  const std::string json = buildRequest(type, client_->credentials, fields);
  if (json.empty()) return;
  if (!client_->sendJson(json)) {
    client_.reset();
    return;
  }
  ++tally.actions;
  ++tally.sent[type];
}

void SoakPlayer::act(Rng& rng, const PlayWorld& world, PlayTally& tally) {
  if (!client_) return;
  static const std::vector<std::pair<std::string, int>> table = [] {
    std::vector<std::pair<std::string, int>> t;
    for (const RequestType& r : requestTypes())
      if (int w = weightOf(r.name); w > 0) t.push_back({std::string(r.name), w});
    return t;
  }();
  static const int total = [] {
    int sum = 0;
    for (const auto& [type, w] : table) sum += w;
    return sum;
  }();
  int at = roll(rng, total);
  for (const auto& [type, w] : table) {
    if (at < w) {
      send(type, fieldsFor(type, rng, world), tally);
      return;
    }
    at -= w;
  }
}

Fields SoakPlayer::fieldsFor(const std::string& type, Rng& rng, const PlayWorld& world) {
  const zone::GameData& data = world.data;
  auto someone = [&] {
    return chance(rng, 95) && !world.names.empty() ? oneOf(rng, world.names) : std::string("无此人");
  };
  auto treasure = [&](const zone::ItemRecord& r) {
    const zone::ItemDef* d = data.item(r.id);
    return d != nullptr && d->slot != zone::TreasureSlot::None;
  };
  if (type == "物品_使用出售") {
    const std::string where = slot(rng);
    // What the item's rules name, mostly; selling is what any item takes.
    std::string action = oneOf(rng, Fields{"打开", "使用", "参悟", "出售"});
    const int n = std::atoi(where.c_str());
    if (n >= 1 && n <= zone::kBagSlots && chance(rng, 80)) {
      const int id = bag_[static_cast<std::size_t>(n - 1)].id;
      const zone::Rules& rules = data.rules;
      action = rules.open.contains(id)                                                ? "打开"
               : rules.use.contains(id)                                               ? "使用"
               : rules.comprehend.contains(id) || rules.comprehendLearns.contains(id) ? "参悟"
                                                                                      : "出售";
    }
    return {action, where, amount(rng, 2)};
  }
  if (type == "装备法宝") return {slot(rng, treasure)};
  if (type == "卸下法宝") return {oneOf(rng, Fields{"武器", "服饰", "特殊"})};
  if (type == "法宝_强化_修理") return {oneOf(rng, Fields{"强化", "修理", "熔炼"}), slot(rng, treasure)};
  if (type == "物品_购买") {
    const std::string id =
        data.shop.empty() || chance(rng, 5) ? std::string("0") : std::to_string(oneOf(rng, data.shop).first);
    return {id, amount(rng, 3)};
  }
  if (type == "交易申请" || type == "队伍_加入" || type == "队伍_踢队员" || type == "队伍_取队友战力" ||
      type == "战斗_挑战道友" || type == "喜结良缘")
    return {someone()};
  if (type == "交易_是否同意" || type == "喜结良缘_是否同意" || type == "双修_是否同意")
    return {oneOf(rng, Fields{"同意", "不同意"})};
  if (type == "交易_确认") return {offer(rng)};
  if (type == "炼丹") {
    const auto& recipes = data.economy.alchemy.recipes;
    if (recipes.empty() || chance(rng, 10)) return {"[{\"ID\":\"10001\",\"数量\":\"1\"}]"};
    std::string text = "[";
    for (const auto& [id, n] : oneOf(rng, recipes).materials)
      text += std::string(text.size() > 1 ? "," : "") + "{\"ID\":\"" + std::to_string(id) + "\",\"数量\":\"" +
              std::to_string(n) + "\"}";
    return {text + "]"};
  }
  if (type == "挖矿游戏")
    return {std::to_string(roll(rng, static_cast<int>(std::clamp<long long>(data.economy.mine.cap, 1, 1000000)) + 1))};
  if (type == "宗门_数据" || type == "宗门_加入" || type == "宗门_学习功法" || type == "宗门_退出") {
    const auto& sects = data.social.sects;
    return {sects.empty() || chance(rng, 5) ? std::string("无名宗") : oneOf(rng, sects).name};
  }
  if (type == "专精") return {oneOf(rng, Fields{"体质", "武学", "道法", "身法", "运气"}), amount(rng, 2)};
  if (type == "技能_熟练_遗忘")
    return {oneOf(rng, Fields{"熟练", "遗忘", "熟练"}), oneOf(rng, Fields{"技能一", "技能二", "技能三", "技能四"}),
            amount(rng, 3)};
  if (type == "演武榜_挑战") return {oneOf(rng, Fields{"榜一", "榜二", "榜三", "榜四", "榜五", "榜六"})};
  if (type == "取BOSS血量" || type == "挑战BOSS") return {keyOf(rng, data.world.bosses, "无名妖")};
  if (type == "宗门_宗门战") {
    const auto& places = data.world.sectWar.seizable;
    return {places.empty() || chance(rng, 5) ? std::string("无名山") : oneOf(rng, places)};
  }
  if (type == "副本_置状态" || type == "副本_取结果") return {keyOf(rng, data.world.places, "无名洞")};
  // A new name now and then; most tries are refused (taken, too long, no stones).
  if (type == "户部_更改道号") return {chance(rng, 50) ? name_ : "改" + std::to_string(index_ + 1)};
  // The same password again: the player keeps signing in with it.
  if (type == "户部_修改密码") return {password_, machine_};
  Fields fields;
  if (auto t = findRequestType(type))
    for (std::size_t n = 0; n < t->fields.size(); ++n) fields.push_back(chance(rng, 50) ? someone() : amount(rng, 5));
  return fields;
}

std::string SoakPlayer::slot(Rng& rng, const std::function<bool(const zone::ItemRecord&)>& wanted) {
  std::vector<int> fit;
  for (int n = 0; n < zone::kBagSlots; ++n) {
    const zone::ItemRecord& r = bag_[static_cast<std::size_t>(n)];
    if (!r.empty() && (!wanted || wanted(r))) fit.push_back(n + 1);
  }
  if (!fit.empty() && chance(rng, 90)) return std::to_string(oneOf(rng, fit));
  return chance(rng, 80) ? std::to_string(1 + roll(rng, 12)) : oneOf(rng, Fields{"0", "81", "-1", "x"});
}

// A few stones and, half the time, one piece of something in the bag.
std::string SoakPlayer::offer(Rng& rng) {
  std::string text = "{";
  const int n = std::atoi(slot(rng).c_str());
  if (n >= 1 && n <= zone::kBagSlots && chance(rng, 50)) {
    const zone::ItemRecord& r = bag_[static_cast<std::size_t>(n - 1)];
    if (!r.empty())
      text += "\"1\":{\"背包ID\":\"" + std::to_string(n) + "\",\"ID\":\"" + std::to_string(r.id) + "\",\"类型\":\"" +
              std::to_string(r.kind) + "\",\"数量\":\"1\",\"耐久\":\"" + std::to_string(r.durability) +
              "\",\"数值\":\"" + std::to_string(r.level) + "\"},";
  }
  return text + "\"灵石\":\"" + std::to_string(roll(rng, 20)) + "\"}";
}

void SoakPlayer::remember(const std::string& bagData) {
  JsonDocument doc;
  if (!doc.parse(bagData)) return;
  for (int n = 1; n <= zone::kBagSlots; ++n) {
    const std::string at = "背包/" + std::to_string(n) + "/";
    zone::ItemRecord& r = bag_[static_cast<std::size_t>(n - 1)];
    r.id = std::atoi(doc.text(at + "ID").c_str());
    r.kind = std::atoi(doc.text(at + "类型").c_str());
    r.count = std::atoll(doc.text(at + "数量").c_str());
    r.level = std::atoi(doc.text(at + "数值").c_str());
    r.durability = std::atoi(doc.text(at + "耐久").c_str());
  }
}

void SoakPlayer::react(Rng& rng, PlayTally& tally) {
  if (!client_) return;
  while (auto m = client_->next(std::chrono::milliseconds(0))) {
    ++tally.answers;
    switch (m->kind) {
      case K::TradeAsk: send("交易_是否同意", {chance(rng, 85) ? "同意" : "不同意"}, tally); break;
      case K::TradeEnter: send("交易_确认", {offer(rng)}, tally); break;
      case K::BagData: remember(m->data); break;
      case K::TradeContent: send("交易_结算", {}, tally); break;
      case K::MarriageAsk: send("喜结良缘_是否同意", {chance(rng, 50) ? "同意" : "不同意"}, tally); break;
      case K::DualAsk: send("双修_是否同意", {chance(rng, 70) ? "同意" : "不同意"}, tally); break;
      case K::SignOff: client_.reset(); return;
      case K::Misc:
        if (m->data.find("交易成功") != std::string::npos) ++tally.tradesSettled;
        break;
      default: break;
    }
    if (!client_) return;
  }
  if (client_->closedByPeer(std::chrono::milliseconds(0))) client_.reset();
}

}  // namespace qinglan::soak
