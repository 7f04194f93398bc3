#include "zone/web_server.h"

#include <chrono>
#include <thread>

#include "core/json_document.h"
#include "zone/game_data_loader.h"
#include "zone/web_routes.h"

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

struct WebServer::Impl {
  explicit Impl(WebContext c) : context(std::move(c)) {}
  WebContext context;
  httplib::Server server;
  std::thread thread;
};

WebServer::WebServer(WebContext context) : impl_(std::make_unique<Impl>(std::move(context))) {
  auto& server = impl_->server;
  // A kept-alive connection holds a thread: chat rooms poll every two
  // seconds, so idle connections are let go after one and a few threads
  // serve a small group.
  server.new_task_queue = [] { return new httplib::ThreadPool(8); };
  server.set_keep_alive_timeout(1);
  server.set_keep_alive_max_count(20);
  server.set_payload_max_length(16 * 1024);
  server.set_read_timeout(10, 0);
  server.set_write_timeout(10, 0);
  addClientResources(server, impl_->context);
  addCommunityPages(server, impl_->context);
  server.set_exception_handler([this](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
    impl_->context.log.line("error: web request " + req.path + " failed");
    res.status = 500;
    res.set_content("{}", kJsonUtf8);
  });
}

WebServer::~WebServer() { stop(); }

Result<int> WebServer::listen(const Endpoint& at) {
  auto& server = impl_->server;
  int port = at.port;
  if (at.port == 0) {
    port = server.bind_to_any_port(at.host);
    if (port < 0) port = -1;
  } else if (!server.bind_to_port(at.host, at.port)) {
    port = -1;
  }
  if (port < 0) return Result<int>::failure("web port " + at.host + ":" + std::to_string(at.port) + ": cannot bind");
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  return port;
}

void WebServer::stop() {
  if (!impl_->thread.joinable()) return;
  // stop() only reaches a server that has entered its loop; the thread may
  // not have got there yet right after listen().
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!impl_->server.is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  impl_->server.stop();
  impl_->thread.join();
}

}  // namespace qinglan::zone
