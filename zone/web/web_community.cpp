// The pages of the client's embedded browsers: the chat room, sect members,
// activities and the ranking, with the JSON endpoints the pages call.

#include "protocol/json_document.h"
#include "protocol/text.h"
#include "zone/rules/character_rules.h"
#include "zone/rules/name_rules.h"
#include "zone/web/web_routes.h"

namespace qinglan::zone {
namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr std::size_t kMaxChatCharacters = 100;
constexpr int kRankingSize = 50;
constexpr int kMaxNesting = 4;

std::string raceName(int race) {
  switch (race) {
    case 1: return "人族";
    case 2: return "妖族";
    case 3: return "魔族";
    default: return "";
  }
}

std::string refusal(std::string_view text) {
  JsonDocument doc;
  doc.setText("错误", text);
  return doc.toText();
}

std::string rowJson(const GameData& data, const RankingRow& row) {
  JsonDocument doc;
  doc.setText("道号", row.name);
  doc.setText("种族", raceName(row.race));
  doc.setText("境界", realmName(data, row.race, row.level));
  doc.setText("修为", std::to_string(row.cultivation));
  return doc.toText();
}

std::string chatState(const WebContext& c, const std::string& me, std::uint64_t since) {
  std::vector<std::string> online;
  for (const std::string& n : c.online.names()) online.push_back(jsonString(n));
  std::vector<std::string> lines;
  for (const ChatLine& line : c.chat.since(since)) {
    JsonDocument d;
    d.setText("序号", std::to_string(line.serial));
    d.setText("时间", line.time);
    d.setText("道号", line.name);
    d.setText("内容", line.text);
    lines.push_back(d.toText());
  }
  JsonDocument doc;
  doc.setText("我", me);
  doc.setJson("在线", jsonArray(online));
  doc.setJson("消息", jsonArray(lines));
  return doc.toText();
}

// Who a chat request speaks as; a refusal is answered here, held back
// after wrong tries.
std::optional<std::string> chatSpeaker(WebContext& c, ChatGuard& guard, const std::string& user,
                                       const std::string& digest, const httplib::Request& req, httplib::Response& res,
                                       std::string_view refusedText) {
  auto verdict = guard.check(c.online, nameKey(user), digest, req.remote_addr, std::chrono::steady_clock::now());
  holdAnswer(verdict.hold);
  if (verdict.name) return verdict.name;
  res.status = verdict.heldBack ? 429 : 403;
  res.set_content(refusal(verdict.heldBack ? "尝试过于频繁，请稍后再试。" : refusedText), kJsonUtf8);
  return std::nullopt;
}

std::uint64_t sinceParam(const httplib::Request& req) {
  std::string since = req.get_param_value("since");
  return isDecimalDigits(since) && since.size() < 19 ? static_cast<std::uint64_t>(leadingInteger(since)) : 0;
}

}  // namespace

void addCommunityPages(httplib::Server& server, WebContext& context, ChatGuard& chatGuard) {
  WebContext* c = &context;
  ChatGuard* guard = &chatGuard;
  auto page = [c](std::string WebPages::*html) {
    return [c, html](const httplib::Request&, httplib::Response& res) {
      res.set_content(c->content.get()->pages.*html, kHtml);
    };
  };
  server.Get("/", page(&WebPages::chat));
  server.Get("/index/zongmen", page(&WebPages::sect));
  server.Get("/index/huodong", page(&WebPages::activity));
  server.Get("/index/paihangbang", page(&WebPages::ranking));
  server.Get("/static/qinglan\\.css", [c](const httplib::Request&, httplib::Response& res) {
    res.set_content(c->content.get()->pages.style, "text/css; charset=utf-8");
  });

  server.Get("/chat/api/state", [c, guard](const httplib::Request& req, httplib::Response& res) {
    auto me = chatSpeaker(*c, *guard, req.get_param_value("user"), req.get_param_value("pass"), req, res,
                          "请先在游戏中登录并创建角色，再进入聊天室。");
    if (!me) return;
    res.set_header("Cache-Control", "no-store");
    res.set_content(chatState(*c, *me, sinceParam(req)), kJsonUtf8);
  });

  server.Post("/chat/api/post", [c, guard](const httplib::Request& req, httplib::Response& res) {
    JsonDocument body;
    if (!jsonNestingWithin(req.body, kMaxNesting) || !body.parse(req.body) || !body.isObject()) {
      res.status = 400;
      res.set_content(refusal("无法识别的消息。"), kJsonUtf8);
      return;
    }
    auto me =
        chatSpeaker(*c, *guard, body.text("user"), body.text("pass"), req, res, "请先在游戏中登录并创建角色，再发言。");
    if (!me) return;
    std::string text = cleanChatText(body.text("text"), kMaxChatCharacters);
    if (text.empty()) {
      res.status = 400;
      res.set_content(refusal("不能发送空白消息。"), kJsonUtf8);
      return;
    }
    c->chat.post(*me, text, c->clock.now());
    res.set_content("{\"ok\":\"1\"}", kJsonUtf8);
  });

  server.Get("/index/api/paihang", [c](const httplib::Request&, httplib::Response& res) {
    std::vector<RankingRow> rows;
    {
      std::lock_guard lock(c->rankingMutex);
      rows = c->ranking.top(kRankingSize);
    }
    std::vector<std::string> out;
    const auto content = c->content.get();
    for (const RankingRow& row : rows) out.push_back(rowJson(content->data, row));
    res.set_header("Cache-Control", "no-store");
    res.set_content(jsonArray(out), kJsonUtf8);
  });

  server.Get("/index/api/huodong", [c](const httplib::Request&, httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_content(weekActivitiesJson(c->content.get()->data, c->clock.now()), kJsonUtf8);
  });

  server.Get("/index/api/zongmen", [c](const httplib::Request& req, httplib::Response& res) {
    std::pair<std::string, std::vector<RankingRow>> sect;
    {
      std::lock_guard lock(c->rankingMutex);
      sect = c->ranking.sectOf(nameKey(req.get_param_value("user")), kRankingSize);
    }
    std::vector<std::string> members;
    const auto content = c->content.get();
    for (const RankingRow& row : sect.second) members.push_back(rowJson(content->data, row));
    JsonDocument doc;
    doc.setText("宗门", sect.first);
    doc.setJson("成员", jsonArray(members));
    res.set_content(doc.toText(), kJsonUtf8);
  });
}

}  // namespace qinglan::zone
