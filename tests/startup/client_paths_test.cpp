#include "startup/client_paths.h"

#include <gtest/gtest.h>

#include "startup/settings.h"
#include "support/temp_dir.h"

namespace qinglan {
namespace {

namespace fs = std::filesystem;

const PathEnvironment kEnv{"/xdg/config", "/xdg/data", "/home/p"};

TEST(ClientPaths, LayoutFollowsWhereThePackLies) {
  test::TempDir root;
  // build/bin: the pack beside the program.
  root.write("build/bin/资源/界面/图标.png", "png");
  // An installation: bin/ and share/qinglan/资源.
  root.write("usr/share/qinglan/资源/界面/图标.png", "png");
  // A lone program without any pack.
  root.write("lone/qinglan", "elf");
  struct Case {
    const char* what;
    fs::path program;
    std::optional<fs::path> runDir;
    bool installed;
    fs::path resources, config, data, updaterDir;
    std::optional<fs::path> runDirArgument;
  };
  const fs::path dev = root / "build/bin", usr = root / "usr", lone = root / "lone", chosen = root / "chosen";
  const Case cases[] = {
      {"development build", dev / "qinglan", std::nullopt, false, dev, dev, dev, dev, dev},
      {"installed", usr / "bin/qinglan", std::nullopt, true, usr / "share/qinglan", "/xdg/config/qinglan",
       "/xdg/data/qinglan", usr / "bin", std::nullopt},
      {"--run-dir beats an installation", usr / "bin/qinglan", chosen, false, chosen, chosen, chosen, chosen, chosen},
      {"--run-dir beats a development build", dev / "qinglan", chosen, false, chosen, chosen, chosen, chosen, chosen},
      {"no pack anywhere", lone / "qinglan", std::nullopt, false, lone, lone, lone, lone, lone},
  };
  for (const Case& c : cases) {
    const ClientPaths paths = resolveClientPaths(c.program, c.runDir, kEnv);
    EXPECT_EQ(paths.installed, c.installed) << c.what;
    EXPECT_EQ(paths.program, c.program) << c.what;
    EXPECT_EQ(paths.resources, c.resources) << c.what;
    EXPECT_EQ(paths.config, c.config) << c.what;
    EXPECT_EQ(paths.data, c.data) << c.what;
    EXPECT_EQ(paths.updaterDir, c.updaterDir) << c.what;
    EXPECT_EQ(paths.runDirArgument, c.runDirArgument) << c.what;
  }
}

TEST(ClientPaths, XdgVariablesFallBackToTheHomeFolders) {
  struct Case {
    PathEnvironment env;
    fs::path config, data;
  };
  const Case cases[] = {
      {{"/c", "/d", "/home/p"}, "/c/qinglan", "/d/qinglan"},
      {{"", "", "/home/p"}, "/home/p/.config/qinglan", "/home/p/.local/share/qinglan"},
      // Relative values are not XDG folders: XDG says to ignore them.
      {{"rel/c", "rel/d", "/home/p"}, "/home/p/.config/qinglan", "/home/p/.local/share/qinglan"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(userConfigDir(c.env), c.config) << c.env.xdgConfigHome;
    EXPECT_EQ(userDataDir(c.env), c.data) << c.env.xdgDataHome;
  }
}

TEST(ClientPaths, FirstStartWritesDefaultsAndLaterStartsKeepThePlayersFile) {
  test::TempDir root;
  ClientPaths paths;
  paths.config = root / "config/qinglan";
  paths.data = root / "data/qinglan";
  ASSERT_TRUE(prepareUserFolders(paths));
  EXPECT_TRUE(fs::is_directory(paths.data / "资源/数据/战斗记录"));
  Settings settings = Settings::inRunDirectory(paths.config);
  EXPECT_EQ(settings.read("设置", "关闭动态云"), "假");
  EXPECT_EQ(settings.read("设置", "老板键开关"), "假");
  EXPECT_EQ(settings.read("服务", "网站API"), defaultServiceSettings().webApiHost);
  // The updater's digest belongs to the build, never to the file.
  EXPECT_EQ(settings.read("服务", "更新程序MD5"), "");

  ASSERT_TRUE(settings.write("服务", "网站API", "http://zone.lan:8087"));
  ASSERT_TRUE(prepareUserFolders(paths));
  EXPECT_EQ(settings.read("服务", "网站API"), "http://zone.lan:8087");
}

TEST(ClientPaths, UnwritableFolderIsReported) {
  test::TempDir root;
  root.write("file", "not a folder");
  ClientPaths paths;
  paths.config = root / "file/qinglan";
  paths.data = root / "data";
  EXPECT_FALSE(prepareUserFolders(paths));
}

}  // namespace
}  // namespace qinglan
