#include "startup/password_protection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/temp_dir.h"

namespace qinglan {
namespace {

namespace fs = std::filesystem;

class PasswordProtectionTest : public ::testing::Test {
 protected:
  fs::path keys() const { return dir / "config/qinglan"; }
  fs::path keyFile() const { return keys() / "password.key"; }
  static unsigned modeOf(const fs::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }

  test::TempDir dir;
};

TEST_F(PasswordProtectionTest, ProtectedFormOpensToThePassword) {
  for (std::string_view plain : {"hunter2", "青岚录123", "", "qlx1:looks-marked"}) {
    auto stored = protectPassword(plain, keys());
    ASSERT_TRUE(stored) << plain;
    EXPECT_TRUE(stored->starts_with(kProtectedMark));
    if (!plain.empty()) {
      EXPECT_EQ(stored->find(plain), std::string::npos) << "stored in the clear: " << plain;
    }
    EXPECT_EQ(revealPassword(*stored, keys()), std::string(plain));
  }
  EXPECT_NE(protectPassword("hunter2", keys()), protectPassword("hunter2", keys())) << "a fresh nonce each time";
}

TEST_F(PasswordProtectionTest, KeyIsPrivateToTheUser) {
  ASSERT_TRUE(protectPassword("hunter2", keys()));
  EXPECT_EQ(modeOf(keys()), 0700u);
  EXPECT_EQ(modeOf(keyFile()), 0600u);
  EXPECT_EQ(fs::file_size(keyFile()), 32u);
  EXPECT_EQ(std::distance(fs::directory_iterator(keys()), fs::directory_iterator()), 1) << "no temporary left";
}

TEST_F(PasswordProtectionTest, PlainValueOfAnOlderClientIsReadAsItIs) {
  EXPECT_EQ(revealPassword("hunter2", keys()), "hunter2");
  EXPECT_FALSE(fs::exists(keys())) << "reading makes no key";
}

TEST_F(PasswordProtectionTest, ValueThatDoesNotOpenIsNoPassword) {
  std::string stored = *protectPassword("hunter2", keys());
  std::string flipped = stored;
  flipped[kProtectedMark.size() + 20] = flipped[kProtectedMark.size() + 20] == 'A' ? 'B' : 'A';
  std::string otherUsers = *protectPassword("hunter2", dir / "other/qinglan");

  for (const std::string& bad : {flipped, stored.substr(0, stored.size() - 4), std::string("qlx1:"),
                                 std::string("qlx1:@@@@"), std::string("qlx1:QUJD")}) {
    EXPECT_EQ(revealPassword(bad, keys()), std::nullopt) << bad;
  }
  EXPECT_EQ(revealPassword(otherUsers, keys()), std::nullopt) << "sealed under another key";

  fs::remove(keyFile());
  EXPECT_EQ(revealPassword(stored, keys()), std::nullopt) << "key lost";
}

TEST_F(PasswordProtectionTest, UnsafeKeyFileIsNeitherUsedNorReplaced) {
  std::string stored = *protectPassword("hunter2", keys());

  fs::permissions(keyFile(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(revealPassword(stored, keys()), std::nullopt);
  EXPECT_EQ(protectPassword("hunter2", keys()), std::nullopt);
  EXPECT_EQ(modeOf(keyFile()), 0644u);

  fs::rename(keyFile(), keys() / "elsewhere.key");
  fs::permissions(keys() / "elsewhere.key", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(keys() / "elsewhere.key", keyFile());
  EXPECT_EQ(revealPassword(stored, keys()), std::nullopt) << "a link to a key is not the key";
}

TEST_F(PasswordProtectionTest, NoKeyDirectoryNoProtectedForm) {
  dir.write("blocked", "a file where the directory should be");
  EXPECT_EQ(protectPassword("hunter2", dir / "blocked/qinglan"), std::nullopt);
}

TEST(PasswordProtection, DefaultKeyDirectoryFollowsXdgConfigHome) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  std::string restore = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(defaultKeyDirectory(), fs::path("/tmp/xdg-test/qinglan"));
  ::setenv("XDG_CONFIG_HOME", "relative", 1);
  EXPECT_EQ(defaultKeyDirectory().filename(), "qinglan");
  EXPECT_EQ(defaultKeyDirectory().parent_path().filename(), ".config");
  if (saved) {
    ::setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
}

}  // namespace
}  // namespace qinglan
