#include "startup/restart.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/temp_dir.h"

namespace qinglan {
namespace {

namespace fs = std::filesystem;

bool waitForFile(const fs::path& file, std::chrono::seconds deadline) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!fs::exists(file)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::vector<std::string> lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST(Restart, HelperStartsTheProgramWithItsArgumentsOnceThisProcessHasEnded) {
  test::TempDir root;
  // Blanks, Chinese, quotes and shell syntax in both paths: none of it may
  // be read as script text.
  const fs::path folder = root / "青岚 录 \"it's\" $(touch pwned) `x`";
  const fs::path program =
      root.write(folder / "qinglan",
                 "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$2/record.tmp\" && mv \"$2/record.tmp\" \"$2/record\"\n");
  ::chmod(program.c_str(), 0755);

  auto helper = startRestartHelper(clientCommand(program, folder), 0);
  ASSERT_TRUE(helper);
  // Waiting while this process lives.
  EXPECT_EQ(::waitpid(helper->pid(), nullptr, WNOHANG), 0);
  EXPECT_FALSE(fs::exists(folder / "record"));

  helper->release();
  ASSERT_TRUE(waitForFile(folder / "record", std::chrono::seconds(10)));
  EXPECT_EQ(lines(folder / "record"), (std::vector<std::string>{program.string(), "--run-dir", folder.string()}));
  int status = 0;
  ASSERT_EQ(::waitpid(helper->pid(), &status, 0), helper->pid());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(fs::exists(root / "pwned"));
  EXPECT_FALSE(fs::exists(folder / "pwned"));
}

TEST(Restart, NothingStartsWithoutTheProgramFile) {
  test::TempDir root;
  EXPECT_FALSE(startRestartHelper(clientCommand(root / "qinglan", std::nullopt), 0));
  EXPECT_FALSE(startRestartHelper(clientCommand(root.path(), std::nullopt), 0));  // a folder
}

TEST(Restart, InstalledClientIsStartedWithoutARunDirectory) {
  EXPECT_EQ(clientCommand("/usr/bin/qinglan", std::nullopt).arguments, std::vector<std::string>{});
  EXPECT_EQ(clientCommand("/opt/q/qinglan", fs::path("/opt/q")).arguments,
            (std::vector<std::string>{"--run-dir", "/opt/q"}));
}

}  // namespace
}  // namespace qinglan
