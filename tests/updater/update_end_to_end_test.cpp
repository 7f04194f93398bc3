// The update with the real programs, as a player meets it: a practice zone
// publishes a build other than the installed client's; the client sees
// that it is outdated and presses 更新; the updater it starts replaces the
// client, ends it and starts the new one, which passes the zone's check.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>

#include "protocol/wire_codec.h"
#include "startup/build_info.h"
#include "startup/settings.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace qinglan {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::string> environmentFor(const test::TempDir& home) {
  std::vector<std::string> env{
      "QT_QPA_PLATFORM=offscreen",
      "QTWEBENGINE_DISABLE_SANDBOX=1",
      "HOME=" + (home / "home").string(),
      "XDG_CONFIG_HOME=" + (home / "config").string(),
      "XDG_DATA_HOME=" + (home / "data").string(),
      "XDG_CACHE_HOME=" + (home / "cache").string(),
      "XDG_RUNTIME_DIR=" + (home / "runtime").string(),
      "QINGLAN_LOGIN_PROBE=update",
  };
  if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
  fs::create_directories(home / "runtime");
  fs::permissions(home / "runtime", fs::perms::owner_all);
  return env;
}

bool contains(const std::string& line, std::string_view part) { return line.find(part) != std::string::npos; }

TEST(UpdateEndToEnd, OutdatedClientUpdatesItselfAndTheNewBuildComesUp) {
  test::TempDir root;
  const fs::path app = root / "青岚 录";  // a path with a blank and Chinese characters
  fs::create_directories(app);
  fs::copy_file(QINGLAN_CLIENT_PROGRAM, app / "qinglan");
  fs::copy_file(QINGLAN_UPDATER_PROGRAM, app / "更新程序");
  // The zone's build: the same program with one byte more.
  fs::create_directories(root / "zone");
  fs::copy_file(QINGLAN_CLIENT_PROGRAM, root / "zone/qinglan");
  std::ofstream(root / "zone/qinglan", std::ios::binary | std::ios::app) << '\n';
  // Signed by the publisher (the build tree's key), as scripts/package does.
  const std::string sign = std::string("'") + QINGLAN_SIGN_PROGRAM + "' --key '" + QINGLAN_SIGNING_KEY + "' '" +
                           (root / "zone/qinglan").string() + "'";
  ASSERT_EQ(std::system(sign.c_str()), 0);
  const std::string published = fileDigest(root / "zone/qinglan");
  ASSERT_NE(published, fileDigest(app / "qinglan"));

  const auto env = environmentFor(root);
  test::ChildProcess zone(QINGLAN_ZONE_PROGRAM,
                          {"--http", "127.0.0.1:0", "--game", "127.0.0.1:0", "--data", (root / "zone-data").string(),
                           "--client", (root / "zone/qinglan").string(), "--tick", "3600"},
                          env);
  const auto startedLine = zone.waitForLine([](const std::string& l) { return contains(l, "started:"); }, 30s);
  ASSERT_TRUE(startedLine) << "the zone did not start";
  std::smatch web;
  ASSERT_TRUE(std::regex_search(*startedLine, web, std::regex("web (http://[0-9.]+:[0-9]+)")));
  Settings settings = Settings::inRunDirectory(app);
  for (const char* key : {"网站API", "官网", "测试网站", "物品数据"}) settings.write("服务", key, web[1].str());

  test::ChildProcess client(app / "qinglan", {"--run-dir", app.string()}, env);
  ASSERT_TRUE(client.started());
  auto seen = [&](std::string_view part, std::chrono::milliseconds deadline) {
    return client.waitForLine([part](const std::string& l) { return contains(l, part); }, deadline).has_value();
  };
  ASSERT_TRUE(seen("zone: 本地程序与服务端程序不一致，请更新。", 60s));
  ASSERT_TRUE(seen("update: pressed", 5s));
  // The updater and the client it starts write into the same output.
  ASSERT_TRUE(seen("更新程序: started " + (app / "qinglan").string(), 60s));
  const auto oldEnd = client.waitForExit(30s);
  ASSERT_TRUE(oldEnd) << "the old client is still running";
  EXPECT_TRUE(WIFSIGNALED(*oldEnd) && WTERMSIG(*oldEnd) == SIGTERM);
  EXPECT_TRUE(seen("zone: connected", 60s)) << "the new client did not pass the zone's check";
  EXPECT_TRUE(client.waitForEndOfOutput(30s));

  EXPECT_EQ(fileDigest(app / "qinglan"), published);
  struct stat info {};
  ASSERT_EQ(::stat((app / "qinglan").c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IXUSR);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(app)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  // Nothing staged is left; the build's signature lies beside it.
  EXPECT_EQ(left, (std::vector<std::string>{"qinglan", "qinglan.sig", "更新程序", "配置.ini"}));
  if (HasFailure())
    for (const std::string& line : client.output()) std::cout << "  | " << line << '\n';
}

}  // namespace
}  // namespace qinglan
