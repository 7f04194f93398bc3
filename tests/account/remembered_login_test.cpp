#include "account/remembered_login.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace qinglan {
namespace {

class RememberedLoginTest : public ::testing::Test {
 protected:
  std::filesystem::path keys() const { return dir / "qinglan"; }
  test::TempDir dir;
};

TEST_F(RememberedLoginTest, PlainPasswordOfAnOlderClientIsShownThenStoredProtected) {
  StoredLogin old{"player", "hunter2", "体验服", "同意"};
  RecalledLogin recalled = recallLogin(old, keys());
  EXPECT_EQ(recalled.account, "player");
  EXPECT_EQ(recalled.password, "hunter2");
  EXPECT_EQ(recalled.zone, "体验服");
  EXPECT_TRUE(recalled.agreed);

  StoredLogin written = rememberLogin(recalled.account, recalled.password, recalled.zone, keys());
  EXPECT_EQ(written.account, "player");
  EXPECT_EQ(written.zone, "体验服");
  EXPECT_EQ(written.agreement, "同意");
  EXPECT_TRUE(written.password.starts_with(kProtectedMark));
  EXPECT_EQ(recallLogin(written, keys()).password, "hunter2");
}

TEST_F(RememberedLoginTest, UnopenablePasswordIsNoPassword) {
  StoredLogin written = rememberLogin("player", "hunter2", "闲云一区", dir / "someone-else");
  RecalledLogin recalled = recallLogin(written, keys());
  EXPECT_EQ(recalled.password, "");
  EXPECT_EQ(recalled.account, "player");
}

TEST_F(RememberedLoginTest, NothingStoredWhenThePasswordCannotBeProtected) {
  dir.write("blocked", "");
  StoredLogin written = rememberLogin("player", "hunter2", "闲云一区", dir / "blocked/qinglan");
  EXPECT_EQ(written.password, "");
  EXPECT_EQ(written.account, "player");
}

TEST_F(RememberedLoginTest, EmptySettingsOpenAnEmptyWindow) {
  RecalledLogin recalled = recallLogin({}, keys());
  EXPECT_EQ(recalled.password, "");
  EXPECT_FALSE(recalled.agreed);
}

}  // namespace
}  // namespace qinglan
