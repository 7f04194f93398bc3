// What the client fetches over HTTP: announcement, zone list, system and
// shop data, agreement, item catalogue, avatars.

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <mutex>
#include <tuple>

#include "protocol/json_document.h"
#include "protocol/text.h"
#include "zone/web/avatar.h"
#include "zone/web/web_routes.h"

namespace qinglan::zone {
namespace {

constexpr const char* kTextUtf8 = "text/plain; charset=utf-8";
constexpr const char* kJsonGbk = "application/json; charset=gbk";
constexpr std::size_t kMaxAvatarName = 64;

bool listensEverywhere(const std::string& host) { return host == "0.0.0.0" || host == "::" || host.empty(); }

// The address a client reaches the game at: the configured one, or, when
// the zone listens on every address, the one this web request came in on.
std::string gameHostFor(const WebContext& c, const httplib::Request& req) {
  if (!listensEverywhere(c.game.host)) return c.game.host;
  std::string local = req.local_addr;
  if (local.rfind("::ffff:", 0) == 0) local = local.substr(7);
  return local.empty() ? std::string("127.0.0.1") : local;
}

std::string zoneList(const WebContext& c, const httplib::Request& req) {
  std::vector<std::string> entries;
  for (const ZoneEntry& z : c.content.get()->data.zones) {
    JsonDocument doc;
    doc.setText("id", z.id);
    doc.setText("区名", z.name);
    doc.setText("IP", gameHostFor(c, req));
    doc.setText("端口", std::to_string(c.game.port));
    doc.setText("版本号", z.version);
    entries.push_back(doc.toText());
  }
  return jsonArray(entries);
}

std::string systemData(WebContext& c) {
  JsonDocument doc;
  doc.setText("服务状态", c.content.get()->data.serviceState);
  const PublishedClient client = c.client.published();
  doc.setText("版本/1024/MD5", client.md5);
  if (!client.md5.empty()) {
    doc.setText("版本/1024/大小", std::to_string(client.size));
    doc.setText("版本/1024/SHA256", client.sha256);
    doc.setText("版本/1024/地址", kClientDownloadPath);
    if (!client.signature.empty()) doc.setText("版本/1024/签名", client.signature);
  }
  return doc.toText();
}

// Only when no program is published: a published one goes out from its
// shared copy (clientDownloadAnswer) before the route table sees the request.
void serveClient(httplib::Response& res) {
  res.status = 404;
  res.set_content("no client program is published", kTextUtf8);
}

// The download page the client and the updater send a player to.
std::string downloadPage(WebContext& c) {
  const PublishedClient client = c.client.published();
  std::string page =
      "<!DOCTYPE html><html lang=\"zh\"><head><meta charset=\"utf-8\"><title>青岚录 下载</title>"
      "<link rel=\"stylesheet\" href=\"/static/qinglan.css\"></head><body><h1>青岚录 下载</h1>";
  if (client.md5.empty()) return page + "<p>本大区没有发布客户端程序。</p></body></html>";
  return page + "<p><a href=\"" + std::string(kClientDownloadPath) + "\">下载客户端程序</a>（" +
         std::to_string(client.size) + " 字节）</p><p>MD5：<code>" + client.md5 + "</code><br>SHA-256：<code>" +
         client.sha256 + "</code></p><p>从软件包安装的青岚录由软件包管理器更新。</p></body></html>";
}

}  // namespace

std::optional<WebAnswer> clientDownloadAnswer(ClientDigest& client, const WebRequest& request) {
  const std::string_view bytes = request.bytes;
  const std::string_view lineEnd = bytes.substr(0, bytes.find("\r\n"));
  const std::string get = std::string("GET ") + kClientDownloadPath;
  if (lineEnd.rfind(get, 0) != 0) return std::nullopt;
  const std::string_view rest = lineEnd.substr(get.size());
  if (rest.empty() || (rest.front() != ' ' && rest.front() != '?')) return std::nullopt;
  const PublishedClient published = client.published();
  if (!published.bytes || published.bytes->empty()) return std::nullopt;
  WebAnswer answer;
  answer.bytes =
      "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
      "Content-Disposition: attachment; filename=\"qinglan\"\r\nContent-Length: " +
      std::to_string(published.bytes->size()) + "\r\nConnection: close\r\n\r\n";
  answer.sharedBody = published.bytes;
  answer.close = true;
  return answer;
}

void addClientResources(httplib::Server& server, WebContext& context) {
  WebContext* c = &context;
  server.Get("/index/api/gg", [c](const httplib::Request&, httplib::Response& res) {
    res.set_content(c->content.get()->data.announcement, kTextUtf8);
  });
  server.Get("/index/api/qu", [c](const httplib::Request& req, httplib::Response& res) {
    res.set_content(zoneList(*c, req), kJsonUtf8);
  });
  server.Get("/yz.php", [c](const httplib::Request& req, httplib::Response& res) {
    std::string type = req.get_param_value("type");
    if (type == "系统数据") {
      res.set_content(systemData(*c), kJsonUtf8);
    } else if (type == "商店数据") {
      res.set_content(c->content.get()->shopGbk, kJsonGbk);
    } else {
      res.status = 404;
      res.set_content("{}", kJsonUtf8);
    }
  });
  server.Get("/xianyun/xieyi.txt", [c](const httplib::Request&, httplib::Response& res) {
    res.set_content(c->content.get()->data.agreement, kTextUtf8);
  });
  auto catalogue = [c](const httplib::Request&, httplib::Response& res) {
    res.set_content(c->content.get()->catalogueGbk, kJsonGbk);
  };
  server.Get("/物品数据\\.json", catalogue);
  server.Get("/%E7%89%A9%E5%93%81%E6%95%B0%E6%8D%AE\\.json", catalogue);
  server.Get(kClientDownloadPath, [](const httplib::Request&, httplib::Response& res) { serveClient(res); });
  server.Get("/index/gengxin", [c](const httplib::Request&, httplib::Response& res) {
    res.set_content(downloadPage(*c), "text/html; charset=utf-8");
  });
  server.Get("/index/api/touxiang", [c](const httplib::Request& req, httplib::Response& res) {
    AvatarSubject subject{req.get_param_value("username"), 0, {}};
    if (subject.name.size() > kMaxAvatarName) {
      res.status = 400;
      return;
    }
    {
      std::lock_guard lock(c->rankingMutex);
      if (auto figure = c->ranking.figureOf(subject.name)) std::tie(subject.race, subject.gender) = *figure;
    }
    std::string png = avatarPng(subject);
    if (png.empty()) {
      res.status = 500;
      return;
    }
    res.set_header("Cache-Control", "max-age=86400");
    res.set_content(png, "image/png");
  });
}

}  // namespace qinglan::zone
