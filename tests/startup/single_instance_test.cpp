#include "startup/single_instance.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace qinglan {
namespace {

namespace fs = std::filesystem;

fs::path lockDir() { return fs::temp_directory_path() / ("qinglan_lock_" + std::to_string(::getpid())); }

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds) {
  auto first = std::make_unique<SingleInstance>(lockDir());
  ASSERT_EQ(first->outcome(), SingleInstance::Outcome::Sole);
  EXPECT_TRUE(SingleInstance(lockDir()).anotherRunning());
  first.reset();
  EXPECT_EQ(SingleInstance(lockDir()).outcome(), SingleInstance::Outcome::Sole);
  fs::remove_all(lockDir());
}

TEST(SingleInstance, AnotherProcessSeesTheLock) {
  const fs::path dir = lockDir();
  SingleInstance held(dir);
  ASSERT_EQ(held.outcome(), SingleInstance::Outcome::Sole);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(SingleInstance(dir).anotherRunning() ? 0 : 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  fs::remove_all(dir);
}

TEST(SingleInstance, OtherNamesDoNotCollide) {
  SingleInstance a(lockDir(), "甲");
  SingleInstance b(lockDir(), "乙");
  EXPECT_EQ(a.outcome(), SingleInstance::Outcome::Sole);
  EXPECT_EQ(b.outcome(), SingleInstance::Outcome::Sole);
  fs::remove_all(lockDir());
}

TEST(SingleInstance, UnusableFolderDoesNotStopTheStart) {
  SingleInstance lock("/proc/qinglan-no-such-folder");
  EXPECT_EQ(lock.outcome(), SingleInstance::Outcome::Unchecked);
}

}  // namespace
}  // namespace qinglan
