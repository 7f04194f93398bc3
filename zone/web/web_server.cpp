#include "zone/web/web_server.h"

#include <algorithm>
#include <chrono>

#include "protocol/json_document.h"
#include "protocol/text.h"
#include "zone/content/content_file.h"
#include "zone/content/game_data_loader.h"
#include "zone/web/web_front.h"
#include "zone/web/web_routes.h"

namespace qinglan::zone {

std::string jsonArray(const std::vector<std::string>& elements) {
  std::string out = "[";
  for (std::size_t i = 0; i < elements.size(); ++i) out += (i == 0 ? "" : ",") + elements[i];
  return out + "]";
}

std::string jsonString(std::string_view text) {
  JsonDocument doc;
  doc.setText("s", text);
  std::string object = doc.toText();  // {"s":"..."}
  return object.substr(5, object.size() - 6);
}

Result<WebPages> loadWebPages(const std::filesystem::path& contentDir) {
  WebPages pages;
  struct File {
    const char* name;
    std::string* into;
  };
  const File files[] = {{"chat.html", &pages.chat},
                        {"zongmen.html", &pages.sect},
                        {"huodong.html", &pages.activity},
                        {"paihangbang.html", &pages.ranking},
                        {"qinglan.css", &pages.style}};
  for (const File& f : files) {
    auto text = readWholeFile(contentDir / "web" / f.name);
    if (!text) return Result<WebPages>::failure((contentDir / "web" / f.name).string() + ": cannot be read");
    *f.into = std::move(*text);
  }
  return pages;
}

std::shared_ptr<const WebContent> makeWebContent(GameData data, WebPages pages) {
  auto content = std::make_shared<WebContent>();
  content->catalogueGbk = utf8ToGbk(data.catalogueJson);
  content->shopGbk = utf8ToGbk(data.shopJson);
  content->data = std::move(data);
  content->pages = std::move(pages);
  return content;
}

namespace {

// The answer to the request this thread is serving goes out no sooner than
// this; the front holds it back without holding the thread.
thread_local std::chrono::milliseconds answerHold{0};

// One whole request, read by the front, as the route table reads a socket.
class RequestStream final : public httplib::Stream {
 public:
  explicit RequestStream(const WebRequest& request) : request_(request) {}
  using httplib::Stream::write;

  bool is_readable() const override { return true; }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    size_t n = std::min(size, request_.bytes.size() - position_);
    std::copy_n(request_.bytes.data() + position_, n, ptr);
    position_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    output_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = request_.peerIp;
    port = request_.peerPort;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = request_.localIp;
    port = request_.localPort;
  }
  socket_t socket() const override { return 0; }
  std::string takeOutput() { return std::move(output_); }

 private:
  const WebRequest& request_;
  std::size_t position_ = 0;
  std::string output_;
};

}  // namespace

// The route table without its listener: the front feeds it whole requests.
class RouteTable final : public httplib::Server {
 public:
  explicit RouteTable(ClientDigest& client) : client_(client) {}

  WebAnswer answer(const WebRequest& request) {
    if (auto download = clientDownloadAnswer(client_, request)) return std::move(*download);
    RequestStream stream(request);
    bool closed = false;
    answerHold = std::chrono::milliseconds(0);
    bool ok = process_request(stream, request.lastOnConnection, closed, nullptr);
    return WebAnswer{stream.takeOutput(), nullptr, !ok || closed || request.lastOnConnection, answerHold};
  }

 private:
  ClientDigest& client_;
};

void holdAnswer(std::chrono::milliseconds atLeast) { answerHold = std::max(answerHold, atLeast); }

struct WebServer::Impl {
  Impl(WebContext c, const ZoneLimits& limits)
      : context(std::move(c)),
        chatGuard(limits.chatFailures),
        routes(context.client),
        front(limits, context.log, [this](const WebRequest& r) { return routes.answer(r); }) {}
  WebContext context;
  ChatGuard chatGuard;
  RouteTable routes;
  WebFront front;
};

WebServer::WebServer(WebContext context, const ZoneLimits& limits)
    : impl_(std::make_unique<Impl>(std::move(context), limits)) {
  auto& routes = impl_->routes;
  routes.set_keep_alive_timeout(std::max<time_t>(1, limits.webKeepAlive.count() / 1000));
  routes.set_keep_alive_max_count(kWebRequestsPerConnection);
  routes.set_payload_max_length(limits.webMaxBody);
  addClientResources(routes, impl_->context);
  addCommunityPages(routes, impl_->context, impl_->chatGuard);
  routes.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
    impl_->context.log.line("error: web request " + req.path + " failed");
    res.status = 500;
    res.set_content("{}", kJsonUtf8);
  });
}

WebServer::~WebServer() { stop(); }

Result<int> WebServer::listen(const Endpoint& at) { return impl_->front.listen(at); }

void WebServer::stop() { impl_->front.stop(); }

}  // namespace qinglan::zone
