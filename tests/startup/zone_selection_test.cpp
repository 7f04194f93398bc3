#include "startup/zone_selection.h"

#include <gtest/gtest.h>

#include <memory>

#include "startup/zone_fakes.h"
#include "support/loopback_http_server.h"

namespace qinglan {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kVersion = "2.2023.2.26.1";
constexpr std::string_view kDigest = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kOtherDigest = "ffffffffffffffffffffffffffffffff";
constexpr std::string_view kReading = "正在读取大区信息...";
constexpr std::string_view kListFailed = "大区信息获取失败，清稍后重试";

ZoneEntry zone(std::string name, std::string ip, std::string port, std::string_view version, std::string state,
               std::string_view digest) {
  return {"1",
          std::move(name),
          std::move(ip),
          std::move(port),
          std::string(version),
          std::move(state),
          std::string(digest)};
}

class ZoneSelectionTest : public ::testing::Test {
 protected:
  ZoneContext context(bool environmentAllows = true) {
    return {directory, view, session, {std::string(kVersion), std::string(kDigest)}, environmentAllows};
  }

  test::WatchedHandOver ui;
  test::RecordingZoneView view{ui};
  test::RecordingSession session;
  ZoneDirectory directory;
};

TEST_F(ZoneSelectionTest, DigestVersionAndStateDecideWhatHappens) {
  struct Case {
    const char* what;
    std::string_view digest;
    std::string_view version;
    const char* state;
    bool environmentAllows;
    const char* info;
    std::optional<std::string> retry;  // "(earlier)": left as it was
    bool connects;
  };
  const Case cases[] = {
      {"everything agrees", kDigest, kVersion, "开启服务", true, "初始化完成", std::nullopt, true},
      {"virtual machine refused", kDigest, kVersion, "开启服务", false, "本程序无法在此电脑运行 原因：0 非物理机",
       "(earlier)", false},
      {"digest differs", kOtherDigest, kVersion, "开启服务", true, "本地程序与服务端程序不一致，请更新。", "更新",
       false},
      {"version differs", kDigest, "2.2023.1.1.1", "开启服务", true, "本地程序与服务端程序不一致，请更新。", "更新",
       false},
      {"digest differs under maintenance", kOtherDigest, kVersion, "维护服务", true, "服务器状态：维护中。", "重试",
       false},
      {"closed", kDigest, kVersion, "关闭服务", true, "服务器状态：已关闭。", "重试", false},
      {"closed on a refused machine", kDigest, kVersion, "关闭服务", false, "服务器状态：已关闭。", "重试", false},
      {"unknown state", kDigest, kVersion, "暂停服务", true, "", "(earlier)", false},
  };
  for (const auto& c : cases) {
    test::WatchedHandOver ui;
    test::RecordingZoneView view{ui};
    test::RecordingSession session;
    ZoneDirectory directory;
    directory.append(zone("闲云一区", "10.0.0.7", "9300", c.version, c.state, c.digest));
    view.zoneBoxText = "闲云一区";
    view.retryCaption = "(earlier)";
    ZoneContext context{directory, view, session, {std::string(kVersion), std::string(kDigest)}, c.environmentAllows};

    selectZone(context, ui);

    EXPECT_EQ(view.connectionInfo, c.info) << c.what;
    EXPECT_EQ(view.retryCaption, c.retry) << c.what;
    EXPECT_EQ(view.zoneStatus,
              "服务端版本：" + std::string(c.version) + "    客户端版本：2.2023.2.26.1\n服务器状态：" + c.state)
        << c.what;
    EXPECT_EQ(session.connects, c.connects ? std::vector<std::string>{"10.0.0.7:9300"} : std::vector<std::string>{})
        << c.what;
    EXPECT_EQ(view.callsOffTheUiThread, 0) << c.what;
  }
}

TEST_F(ZoneSelectionTest, EmptyDirectoryOffersRetry) {
  auto ctx = context();
  selectZone(ctx, ui);
  EXPECT_EQ(view.connectionInfo, kListFailed);
  EXPECT_EQ(view.retryCaption, "重试");
  EXPECT_TRUE(session.connects.empty());
}

TEST_F(ZoneSelectionTest, UnknownZoneAsksForUpdateAndLeavesTheStatusLabel) {
  directory.append(zone("闲云一区", "10.0.0.7", "9300", kVersion, "开启服务", kDigest));
  view.zoneBoxText = "不存在的区";
  view.zoneStatus = std::string(kReading);
  auto ctx = context();
  selectZone(ctx, ui);
  EXPECT_EQ(view.zoneStatus, kReading);
  EXPECT_EQ(view.connectionInfo, "本地程序与服务端程序不一致，请更新。");
  EXPECT_EQ(view.retryCaption, "更新");
  EXPECT_TRUE(session.connects.empty());
}

TEST_F(ZoneSelectionTest, ChangingZoneWhileConnectedStopsBeforeConnectingAgain) {
  std::vector<std::string> log;
  view.log = &log;
  session.log = &log;
  session.connected = true;
  directory.append(zone("闲云一区", "10.0.0.7", "9300", kVersion, "开启服务", kDigest));
  directory.append(zone("体验服", "10.0.0.8", "9301", kVersion, "开启服务", kDigest));
  view.zoneBoxText = "体验服";
  auto ctx = context();

  selectZone(ctx, ui);

  EXPECT_FALSE(session.connected);
  EXPECT_FALSE(view.signInShown);
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "sign-in hidden");
  EXPECT_EQ(log[1], "disconnect");
  EXPECT_EQ(log.back(), "connect 10.0.0.8:9301");
}

TEST_F(ZoneSelectionTest, SelectingWhileNotConnectedLeavesAPendingConnectAlone) {
  directory.append(zone("闲云一区", "10.0.0.7", "9300", kVersion, "开启服务", kDigest));
  view.zoneBoxText = "闲云一区";
  auto ctx = context();
  selectZone(ctx, ui);
  EXPECT_EQ(session.disconnects, 0);
  EXPECT_TRUE(view.signInShown);
}

TEST_F(ZoneSelectionTest, LastEntryOfANameWins) {
  directory.append(zone("闲云一区", "10.0.0.7", "9300", kVersion, "开启服务", kDigest));
  directory.append(zone("闲云一区", "10.0.0.9", "9400", kVersion, "开启服务", kDigest));
  view.zoneBoxText = "闲云一区";
  auto ctx = context();
  selectZone(ctx, ui);
  EXPECT_EQ(session.connects, std::vector<std::string>{"10.0.0.9:9400"});
}

TEST_F(ZoneSelectionTest, PortTextBecomesANumberOrZero) {
  const std::pair<const char*, const char*> cases[] = {
      {"9300", "h:9300"}, {"abc", "h:0"}, {"", "h:0"}, {"70000", "h:0"}, {"-1", "h:0"}, {"93ab", "h:93"},
  };
  for (const auto& [port, expected] : cases) {
    test::RecordingSession session;
    ZoneDirectory directory;
    directory.append(zone("闲云一区", "h", port, kVersion, "开启服务", kDigest));
    view.zoneBoxText = "闲云一区";
    ZoneContext ctx{directory, view, session, {std::string(kVersion), std::string(kDigest)}, true};
    selectZone(ctx, ui);
    EXPECT_EQ(session.connects, std::vector<std::string>{expected}) << port;
  }
}

TEST_F(ZoneSelectionTest, NothingConnectsOnceTheUiHasShutDown) {
  directory.append(zone("闲云一区", "10.0.0.7", "9300", kVersion, "开启服务", kDigest));
  view.zoneBoxText = "闲云一区";
  ui.shutDown = true;
  auto ctx = context();
  selectZone(ctx, ui);
  EXPECT_TRUE(session.connects.empty());
}

TEST(LatencyText, WholeMillisecondsTruncated) {
  using std::chrono::nanoseconds;
  EXPECT_EQ(latencyText(nanoseconds(1'234'500'000)), "   延迟：1234ms");
  EXPECT_EQ(latencyText(nanoseconds(400'000)), "   延迟：0ms");
  EXPECT_EQ(latencyText(23ms), "   延迟：23ms");
}

TEST(SystemDataPage, DigestFromObjectOrTextVersion) {
  struct Case {
    const char* body;
    const char* state;
    const char* digest;
  };
  const Case cases[] = {
      {R"({"服务状态":"开启服务","版本":{"1024":{"MD5":"abc"}}})", "开启服务", "abc"},
      {R"({"服务状态":"维护服务","版本":"{\"1024\":{\"MD5\":\"def\"}}"})", "维护服务", "def"},
      {R"({"服务状态":"关闭服务"})", "关闭服务", ""},
      {R"({"版本":"not json"})", "", ""},
      {"<html>404</html>", "", ""},
  };
  for (const auto& c : cases) {
    SystemData data = parseSystemData(c.body);
    EXPECT_EQ(data.serviceState, c.state) << c.body;
    EXPECT_EQ(data.publishedDigest, c.digest) << c.body;
  }
}

// The web API, the maker's host and the test host on three loopback servers.
class ZoneFetchTest : public ZoneSelectionTest {
 protected:
  static std::unique_ptr<test::LoopbackHttpServer> systemData(std::string page) {
    return std::make_unique<test::LoopbackHttpServer>([page](httplib::Server& s) {
      s.Get("/yz.php", [page](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("type") == "系统数据") res.set_content(page, "application/json");
      });
    });
  }

  void serveZoneList(std::string list) {
    api = std::make_unique<test::LoopbackHttpServer>([list](httplib::Server& s) {
      s.Get("/index/api/gg",
            [](const httplib::Request&, httplib::Response& res) { res.set_content("今日开服", "text/plain"); });
      s.Get("/index/api/qu",
            [list](const httplib::Request&, httplib::Response& res) { res.set_content(list, "application/json"); });
    });
  }

  void fetch() {
    ServiceHosts hosts{api->base(), maker->base(), testHost->base()};
    auto ctx = context();
    fetchZoneDirectory(hosts, ctx, ui, {.idle = 5s});
  }

  std::unique_ptr<test::LoopbackHttpServer> api;
  std::unique_ptr<test::LoopbackHttpServer> maker =
      systemData(R"({"服务状态":"开启服务","版本":"{\"1024\":{\"MD5\":\"0123456789abcdef0123456789abcdef\"}}"})");
  std::unique_ptr<test::LoopbackHttpServer> testHost =
      systemData(R"({"服务状态":"维护服务","版本":{"1024":{"MD5":"0123456789abcdef0123456789abcdef"}}})");
};

constexpr const char* kZoneList =
    R"([{"id":"1","区名":"闲云一区","IP":"127.0.0.1","端口":"9300","版本号":"2.2023.2.26.1"},)"
    R"({"id":2,"区名":"体验服","IP":"test.local","端口":9301,"版本号":"2.2023.2.26.1"},)"
    R"({"区名":"旧区"}])";

TEST_F(ZoneFetchTest, FetchFillsDirectoryAndConnectsToTheDefaultZone) {
  serveZoneList(kZoneList);
  fetch();

  EXPECT_EQ(view.announcement, "今日开服");
  EXPECT_EQ(view.zoneNames, (std::vector<std::string>{"闲云一区", "体验服", "旧区"}));
  EXPECT_EQ(view.zoneBoxText, "闲云一区");
  EXPECT_EQ(view.connectionInfo, "初始化完成");
  EXPECT_EQ(view.zoneStatus, "服务端版本：2.2023.2.26.1    客户端版本：2.2023.2.26.1\n服务器状态：开启服务");
  EXPECT_EQ(session.connects, std::vector<std::string>{"127.0.0.1:9300"});
  EXPECT_EQ(*directory.find("体验服"),
            (ZoneEntry{"2", "体验服", "test.local", "9301", "2.2023.2.26.1", "维护服务", std::string(kDigest)}));
  EXPECT_EQ(*directory.find("旧区"), (ZoneEntry{"", "旧区", "", "", "", "", ""}));
  EXPECT_EQ(view.callsOffTheUiThread, 0);
}

TEST_F(ZoneFetchTest, RememberedZoneIsKept) {
  serveZoneList(kZoneList);
  view.zoneBoxText = "体验服";
  fetch();
  EXPECT_EQ(view.zoneBoxText, "体验服");
  EXPECT_EQ(view.connectionInfo, "服务器状态：维护中。");
  EXPECT_EQ(view.retryCaption, "重试");
  EXPECT_TRUE(session.connects.empty());
}

TEST_F(ZoneFetchTest, ZoneListThatGivesNoZonesShowsTheFailure) {
  for (const char* list : {"", "{\"区名\":\"闲云一区\"}", "[]", "not json"}) {
    test::WatchedHandOver ui;
    test::RecordingZoneView view{ui};
    test::RecordingSession session;
    ZoneDirectory directory;
    serveZoneList(list);
    ServiceHosts hosts{api->base(), maker->base(), testHost->base()};
    ZoneContext ctx{directory, view, session, {std::string(kVersion), std::string(kDigest)}, true};

    fetchZoneDirectory(hosts, ctx, ui, {.idle = 5s});

    EXPECT_EQ(view.connectionInfo, kListFailed) << list;
    EXPECT_EQ(view.retryCaption, "重试") << list;
    EXPECT_EQ(view.zoneStatus, kReading) << list;
    EXPECT_EQ(view.zoneBoxText, "") << list;
    EXPECT_TRUE(view.zoneNames.empty()) << list;
  }
}

TEST_F(ZoneFetchTest, UnreachableWebApiEmptiesTheAnnouncement) {
  std::string gone = test::refusingBase();
  view.announcement = "旧公告";
  ServiceHosts hosts{gone, gone, gone};
  auto ctx = context();
  fetchZoneDirectory(hosts, ctx, ui, {.idle = 5s});
  EXPECT_EQ(view.announcement, "");
  EXPECT_EQ(view.connectionInfo, kListFailed);
  EXPECT_EQ(view.retryCaption, "重试");
}

TEST_F(ZoneFetchTest, UnreachableSystemDataAsksForUpdate) {
  serveZoneList(kZoneList);
  std::string gone = test::refusingBase();
  ServiceHosts hosts{api->base(), gone, gone};
  auto ctx = context();
  fetchZoneDirectory(hosts, ctx, ui, {.idle = 5s});
  EXPECT_EQ(directory.find("闲云一区")->serviceState, "");
  EXPECT_EQ(view.connectionInfo, "本地程序与服务端程序不一致，请更新。");
  EXPECT_EQ(view.retryCaption, "更新");
  EXPECT_TRUE(session.connects.empty());
}

}  // namespace
}  // namespace qinglan
