#include "startup/settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "protocol/text.h"

namespace qinglan {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qinglan_settings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string rawFile() const {
    std::ifstream in(dir_ / "配置.ini", std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  void writeRaw(std::string_view bytes) const { std::ofstream(dir_ / "配置.ini", std::ios::binary) << bytes; }

  fs::path dir_;
};

TEST_F(SettingsFile, MissingFileReadsEveryKeyAsEmpty) {
  Settings settings = Settings::inRunDirectory(dir_);
  EXPECT_EQ(settings.read("设置", "账户"), "");
  UserSettings user = readUserSettings(settings);
  EXPECT_FALSE(user.bossKeyOn);
  EXPECT_EQ(user.bossKeyName, "");
  EXPECT_FALSE(user.suppressInfoBoxes);
  EXPECT_FALSE(user.cloudsOff);
}

TEST_F(SettingsFile, ValuesRoundTripThroughAGbkFile) {
  Settings settings = Settings::inRunDirectory(dir_);
  ASSERT_TRUE(settings.write("设置", "账户", "青云子"));
  ASSERT_TRUE(settings.write("设置", "老板键按键", "F8键"));
  ASSERT_TRUE(settings.write("协议", "协议", "同意"));

  EXPECT_EQ(rawFile(), utf8ToGbk("[设置]\r\n账户=青云子\r\n老板键按键=F8键\r\n\r\n[协议]\r\n协议=同意\r\n"));
  EXPECT_EQ(settings.read("设置", "账户"), "青云子");
  EXPECT_EQ(settings.read("协议", "协议"), "同意");
  // Another reader of the same file sees the written value.
  EXPECT_EQ(Settings::inRunDirectory(dir_).read("设置", "老板键按键"), "F8键");
}

TEST_F(SettingsFile, RewritingAKeyKeepsTheRestOfTheFile) {
  writeRaw(utf8ToGbk("; 注释\n[设置]\n账户=甲\n大区=一区\n[其他]\n账户=乙\n"));
  Settings settings = Settings::inRunDirectory(dir_);
  ASSERT_TRUE(settings.write("设置", "账户", "丙"));
  ASSERT_TRUE(settings.write("设置", "密码", "x"));
  EXPECT_EQ(rawFile(), utf8ToGbk("; 注释\r\n[设置]\r\n账户=丙\r\n大区=一区\r\n密码=x\r\n[其他]\r\n账户=乙\r\n"));
  EXPECT_EQ(settings.read("其他", "账户"), "乙");
}

TEST_F(SettingsFile, UnwritableFileLeavesTheOldContent) {
  Settings settings(dir_ / "没有的目录" / "配置.ini");
  EXPECT_FALSE(settings.write("设置", "账户", "x"));
  EXPECT_EQ(settings.read("设置", "账户"), "");
}

TEST(IniText, ReadingRules) {
  struct Case {
    const char* text;
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"[设置]\r\n账户=甲\r\n", "设置", "账户", "甲"},      {"[设置]\n账户 =  甲 \n", "设置", "账户", "甲"},
      {"[设置]\n账户=\"甲 \"\n", "设置", "账户", "甲 "},    {"[Setup]\nKey=1\n", "setup", "KEY", "1"},
      {"[设置]\n账户=甲\n[协议]\n", "协议", "账户", ""},    {"账户=甲\n[设置]\n", "设置", "账户", ""},
      {"[设置]\n;账户=甲\n", "设置", "账户", ""},           {"[设置]\n账户=a=b\n", "设置", "账户", "a=b"},
      {"[设置]\n账户=甲\n账户=乙\n", "设置", "账户", "甲"}, {"", "设置", "账户", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(iniValue(c.text, c.section, c.key), c.value) << c.text;
}

TEST(SettingsBool, OnlyTheWordTrueIsTrue) {
  EXPECT_TRUE(settingsBool("真"));
  for (const char* word : {"假", "", "true", "1", "真 ", "是"}) EXPECT_FALSE(settingsBool(word)) << word;
  EXPECT_EQ(settingsWord(true), "真");
  EXPECT_EQ(settingsWord(false), "假");
}

TEST_F(SettingsFile, UserSettingsReadTheirFourKeys) {
  writeRaw(utf8ToGbk("[设置]\n老板键开关=真\n老板键按键=f8键\n屏蔽信息框=是\n关闭动态云=真\n"));
  UserSettings user = readUserSettings(Settings::inRunDirectory(dir_));
  EXPECT_TRUE(user.bossKeyOn);
  EXPECT_EQ(user.bossKeyName, "f8键");
  EXPECT_FALSE(user.suppressInfoBoxes);
  EXPECT_TRUE(user.cloudsOff);
}

TEST_F(SettingsFile, ServiceSectionFallsBackToTheLocalZone) {
  writeRaw(utf8ToGbk("[服务]\n网站API=http://example.test:81\n日期格式=\n"));
  ServiceSettings service = readServiceSettings(Settings::inRunDirectory(dir_));
  EXPECT_EQ(service.webApiHost, "http://example.test:81");
  EXPECT_EQ(service.makerHost, "http://127.0.0.1:8087");
  EXPECT_EQ(service.testHost, "http://127.0.0.1:8087");
  EXPECT_EQ(service.itemDataHost, "http://127.0.0.1:8087");
  EXPECT_EQ(service.datePicture, "yy-M-ddqlx");
  EXPECT_EQ(service.chatSalt, "青岚");
}

}  // namespace
}  // namespace qinglan
