#pragma once
// 配置.ini in the run directory: a GBK INI file read and written key by key,
// so a value written by one window is what the next reader sees. Missing
// files, sections and keys read as empty text.

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace qinglan {

inline constexpr std::string_view kSettingsFileName = "配置.ini";
inline constexpr std::string_view kTrueWord = "真";
inline constexpr std::string_view kFalseWord = "假";

// "真" is true; any other text, the empty one included, is false.
inline bool settingsBool(std::string_view word) { return word == kTrueWord; }
inline std::string_view settingsWord(bool value) { return value ? kTrueWord : kFalseWord; }

// Reading and rewriting INI text (UTF-8 here; the file itself is GBK).
// Section and key names compare without regard to ASCII case; a value loses
// surrounding blanks and one pair of enclosing double quotes.
std::string iniValue(std::string_view iniText, std::string_view section, std::string_view key);
// The text with the key set: replaced in place, appended to its section, or
// added in a new section at the end. Lines end in CR LF.
std::string iniWithValue(std::string_view iniText, std::string_view section, std::string_view key,
                         std::string_view value);

class Settings {
 public:
  explicit Settings(std::filesystem::path file) : file_(std::move(file)) {}
  // 配置.ini inside the run directory.
  static Settings inRunDirectory(const std::filesystem::path& runDir) {
    return Settings(runDir / std::string(kSettingsFileName));
  }
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  std::string read(std::string_view section, std::string_view key) const;
  // False when the file cannot be written; the file is then left as it was.
  bool write(std::string_view section, std::string_view key, std::string_view value);

  bool readBool(std::string_view section, std::string_view key) const { return settingsBool(read(section, key)); }
  bool writeBool(std::string_view section, std::string_view key, bool value) {
    return write(section, key, settingsWord(value));
  }

  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  mutable std::mutex mutex_;  // web workers read hosts while the UI writes keys
};

// The player's four settings, kept in memory from start-up on.
struct UserSettings {
  bool bossKeyOn = false;          // 设置/老板键开关
  std::string bossKeyName;         // 设置/老板键按键
  bool suppressInfoBoxes = false;  // 设置/屏蔽信息框
  bool cloudsOff = false;          // 设置/关闭动态云
};

namespace settings_keys {
inline constexpr std::string_view kSection = "设置";
inline constexpr std::string_view kBossKeyOn = "老板键开关";
inline constexpr std::string_view kBossKeyName = "老板键按键";
inline constexpr std::string_view kSuppressInfoBoxes = "屏蔽信息框";
inline constexpr std::string_view kCloudsOff = "关闭动态云";
inline constexpr std::string_view kAccount = "账户";
inline constexpr std::string_view kPassword = "密码";
inline constexpr std::string_view kZone = "大区";
inline constexpr std::string_view kAgreementSection = "协议";
inline constexpr std::string_view kAgreement = "协议";
inline constexpr std::string_view kServiceSection = "服务";
}  // namespace settings_keys

UserSettings readUserSettings(const Settings& settings);

// The section 服务: hosts, the codec's date picture and the fixed texts the
// protocol leaves to us. Absent or empty keys take the defaults, which point
// at the local practice zone.
struct ServiceSettings {
  std::string webApiHost;     // 网站API
  std::string makerHost;      // 官网
  std::string testHost;       // 测试网站
  std::string itemDataHost;   // 物品数据
  std::string datePicture;    // 日期格式
  std::string chatSalt;       // 聊天盐
  std::string updaterDigest;  // 更新程序MD5
  std::string updatePage;     // 更新下载页
  std::string guidePage;      // 攻略页
};

ServiceSettings defaultServiceSettings();
// `defaults` fills what the file leaves out; the program passes the digest
// of the updater it ships in them.
ServiceSettings readServiceSettings(const Settings& settings, ServiceSettings defaults = defaultServiceSettings());

}  // namespace qinglan
