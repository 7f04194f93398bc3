#include "startup/http_access.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "protocol/text.h"
#include "support/loopback_http_server.h"

namespace qinglan {
namespace {

using namespace std::chrono_literals;
using Helper = std::function<std::string(const std::string&)>;

// Holds a handler back until the test is done with it.
class Gate {
 public:
  void wait() { waitFor(10s); }
  // True once released; false when the time ran out first.
  bool waitFor(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, time, [this] { return open_; });
  }
  void release() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool open_ = false;
};

std::string headerLines(const httplib::Request& req) {
  std::string lines;
  for (const auto& [name, value] : req.headers) {
    // cpp-httplib's own notes about the connection, not sent by the client
    if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") continue;
    lines += name + ": " + value + "\n";
  }
  return lines;
}

class HttpAccessTest : public ::testing::Test {
 protected:
  ~HttpAccessTest() override {
    gate_.release();
    trickleGate_.release();
  }

  std::string url(std::string_view path) const { return server_.url(path); }
  std::string host() const { return "127.0.0.1:" + std::to_string(server_.port()); }

  Gate gate_;
  Gate trickleGate_;
  test::LoopbackHttpServer server_{[this](httplib::Server& s) {
    s.Get("/headers",
          [](const httplib::Request& req, httplib::Response& res) { res.set_content(headerLines(req), "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/html");
    });
    s.Get("/zero", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("abc\0def", 7), "application/octet-stream");
    });
    s.Get("/final", [](const httplib::Request&, httplib::Response& res) { res.set_content("arrived", "text/plain"); });
    s.Get("/to-final", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect("http://" + req.get_header_value("Host") + "/final");
      res.set_content("moved", "text/plain");
    });
    s.Get("/to-https", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect("https://" + req.get_header_value("Host") + "/final");
      res.set_content("moved", "text/plain");
    });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      gate_.wait();
      res.set_content("late", "text/plain");
    });
    s.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_param_value("type"), "text/plain");
    });
    // n bytes, announced with Content-Length or sent in chunks of unknown total.
    s.Get("/bytes", [](const httplib::Request& req, httplib::Response& res) {
      const std::size_t n = std::stoul(req.get_param_value("n"));
      if (!req.has_param("chunked")) return res.set_content(std::string(n, 'x'), "application/octet-stream");
      res.set_chunked_content_provider("application/octet-stream", [n](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= n) {
          sink.done();
          return true;
        }
        return sink.write(std::string(std::min<std::size_t>(n - offset, 4096), 'x').data(),
                          std::min<std::size_t>(n - offset, 4096));
      });
    });
    // A byte now and then, never idle long enough to time out, for ten
    // seconds or until the client goes away.
    s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
        if (offset >= 500 || trickleGate_.waitFor(20ms)) {
          sink.done();
          return true;
        }
        return sink.write("x", 1);
      });
    });
    s.Get("/gbk-page", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("<html><head><meta charset=\"gbk\"></head><body>" + utf8ToGbk("青岚录") + "</body></html>",
                      "text/html");
    });
  }};
};

TEST_F(HttpAccessTest, EachHelperSendsExactlyItsHeaders) {
  EXPECT_EQ(webGet(url("/headers")),
            "Accept: text/html, application/xhtml+xml, */*\n"
            "Accept-Encoding: identity\n"
            "Accept-Language: zh-cn\n"
            "Cache-Control: no-cache\n"
            "Host: " +
                host() +
                "\n"
                "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\n");
  EXPECT_EQ(webGetSimple(url("/headers")),
            "Accept: */*\n"
            "Accept-Language: zh-cn\n"
            "Host: " +
                host() +
                "\n"
                "Referer: " +
                url("/headers") +
                "\n"
                "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)\n");
}

TEST_F(HttpAccessTest, ErrorPageBodyIsReturnedLikeAnyOther) {
  EXPECT_EQ(webGet(url("/missing")), "no such page");
  EXPECT_EQ(webGetSimple(url("/missing")), "no such page");
}

TEST_F(HttpAccessTest, RedirectRules) {
  struct Case {
    const char* what;
    Helper helper;
    const char* path;
    std::string body;
  };
  Helper get = [](const std::string& u) { return webGet(u); };
  Helper simple = [](const std::string& u) { return webGetSimple(u); };
  const Case cases[] = {
      {"webGet follows a plain redirect", get, "/to-final", "arrived"},
      {"webGetSimple follows a plain redirect", simple, "/to-final", "arrived"},
      // the target speaks no TLS, so following the redirect fails
      {"webGet follows a redirect to HTTPS", get, "/to-https", ""},
      {"webGetSimple keeps the redirect to HTTPS", simple, "/to-https", "moved"},
      {"webGet gives up on an endless redirect", get, "/loop", ""},
      {"webGetSimple gives up on an endless redirect", simple, "/loop", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.helper(url(c.path)), c.body) << c.what;
}

TEST_F(HttpAccessTest, OnlyWebGetCutsAtTheFirstZeroByte) {
  EXPECT_EQ(webGet(url("/zero")), "abc");
  EXPECT_EQ(webGetSimple(url("/zero")), std::string("abc\0def", 7));
}

TEST_F(HttpAccessTest, SilentServerEndsInEmptyResult) {
  EXPECT_EQ(webGet(url("/slow"), {.idle = 200ms}), "");
  EXPECT_EQ(webGetSimple(url("/slow"), {.idle = 200ms}), "");
}

TEST_F(HttpAccessTest, ABodyPastTheCapIsAFailure) {
  struct Case {
    const char* what;
    std::string path;
    WebLimits limits;
    std::size_t size;  // of the body returned; 0 for the empty result
  };
  const Case cases[] = {
      {"announced, at the cap", "/bytes?n=1000", {.maxBytes = 1000}, 1000},
      {"announced, one byte over", "/bytes?n=1001", {.maxBytes = 1000}, 0},
      {"chunked, at the cap", "/bytes?chunked&n=10000", {.maxBytes = 10000}, 10000},
      {"chunked, one byte over", "/bytes?chunked&n=10001", {.maxBytes = 10000}, 0},
      {"a page over the default cap", "/bytes?chunked&n=" + std::to_string(kWebPageBytes + 1), {}, 0},
      {"a caller that allows more",
       "/bytes?n=" + std::to_string(kWebPageBytes + 1),
       {.maxBytes = kWebCatalogueBytes},
       kWebPageBytes + 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(webGet(url(c.path), c.limits).size(), c.size) << c.what;
    EXPECT_EQ(webGetSimple(url(c.path), c.limits).size(), c.size) << c.what;
  }
}

TEST_F(HttpAccessTest, ATricklingHostIsCutOffByTheWholeTransferLimit) {
  EXPECT_EQ(webGet(url("/trickle"), {.total = 300ms}), "");
  EXPECT_EQ(webGetSimple(url("/trickle"), {.total = 300ms}), "");
}

TEST_F(HttpAccessTest, NonAsciiQueryGoesOutAsUtf8PercentEncoding) {
  EXPECT_EQ(webGet(url("/query?type=系统数据")), "系统数据");
}

TEST_F(HttpAccessTest, DeclaredCharsetBodyIsDecodedByWebGetOnly) {
  EXPECT_EQ(webGet(url("/gbk-page")), "<html><head><meta charset=\"gbk\"></head><body>青岚录</body></html>");
  EXPECT_EQ(webGetSimple(url("/gbk-page")),
            "<html><head><meta charset=\"gbk\"></head><body>" + utf8ToGbk("青岚录") + "</body></html>");
}

TEST_F(HttpAccessTest, CallsFromSeveralThreadsAtOnce) {
  std::vector<std::string> bodies(4);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    threads.emplace_back([&, i] { bodies[i] = i % 2 ? webGet(url("/final")) : webGetSimple(url("/final")); });
  }
  for (auto& t : threads) t.join();
  for (const auto& body : bodies) EXPECT_EQ(body, "arrived");
}

TEST(HttpAccessFailures, EndInEmptyResults) {
  std::string closed = test::refusingBase() + "/";
  for (const std::string& u : {closed, std::string("not a url"), std::string("127.0.0.1/no-scheme"),
                               std::string("ftp://127.0.0.1/file"), std::string("file:///etc/hostname")}) {
    EXPECT_EQ(webGet(u, {.idle = 2s}), "") << u;
    EXPECT_EQ(webGetSimple(u, {.idle = 2s}), "") << u;
  }
}

TEST(DeclaredCharset, DecodesOnlyWhatTheHeadDeclares) {
  const std::string gbk = utf8ToGbk("青岚");
  struct Case {
    const char* what;
    std::string body;
    std::string expected;
  };
  const Case cases[] = {
      {"no declaration", "<html>" + gbk, "<html>" + gbk},
      {"meta charset", "<meta charset=gbk>" + gbk, "<meta charset=gbk>青岚"},
      {"http-equiv in capitals", "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=GB2312\">" + gbk,
       "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=GB2312\">青岚"},
      {"utf-8 stays", "<meta charset='utf-8'>青岚", "<meta charset='utf-8'>青岚"},
      {"other charsets through iconv", "<meta charset=\"iso-8859-1\">caf\xE9", "<meta charset=\"iso-8859-1\">café"},
      {"unknown charset stays", "<meta charset=\"x-nonsense\">" + gbk, "<meta charset=\"x-nonsense\">" + gbk},
      {"charset outside a meta element", "<p>charset=gbk</p>" + gbk, "<p>charset=gbk</p>" + gbk},
      {"declaration after 1024 bytes", std::string(1024, ' ') + "<meta charset=gbk>" + gbk,
       std::string(1024, ' ') + "<meta charset=gbk>" + gbk},
      {"undecodable byte",
       "<meta charset=\"euc-jp\">a\xFF"
       "b",
       "<meta charset=\"euc-jp\">a?b"},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeDeclaredCharset(c.body), c.expected) << c.what;
}

TEST(UrlEncode, KeepsPrintableAsciiButTheFourSeparators) {
  struct Case {
    std::string_view text;
    std::string_view encoded;
  };
  const Case cases[] = {
      {"小明", "%E5%B0%8F%E6%98%8E"},   {"a b", "a%20b"},     {"1+1", "1%2B1"}, {"#%&", "%23%25%26"},
      {"!~AZaz09:/?=", "!~AZaz09:/?="}, {"\t\x7F", "%09%7F"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(urlEncode(c.text), c.encoded) << c.text;
  EXPECT_EQ(avatarUrl("http://127.0.0.1:8087", "小 明"),
            "http://127.0.0.1:8087/index/api/touxiang?username=%E5%B0%8F%20%E6%98%8E");
}

}  // namespace
}  // namespace qinglan
