#include "startup/settings.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "protocol/text.h"

namespace qinglan {
namespace {

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool sameName(std::string_view a, std::string_view b) { return asciiLower(trim(a)) == asciiLower(trim(b)); }

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The section name of a "[name]" line.
std::optional<std::string_view> sectionOf(std::string_view line) {
  line = trim(line);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return line.substr(1, close - 1);
}

// Key and raw value of a "key=value" line; comments and other lines give nothing.
std::optional<std::pair<std::string_view, std::string_view>> entryOf(std::string_view line) {
  std::string_view t = trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '#') return std::nullopt;
  auto eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return std::pair{line.substr(0, eq), line.substr(eq + 1)};
}

std::string_view unquote(std::string_view value) {
  value = trim(value);
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return std::move(out).str();
}

}  // namespace

std::string iniValue(std::string_view iniText, std::string_view section, std::string_view key) {
  bool inSection = false;
  for (std::string_view line : splitLines(iniText)) {
    if (auto name = sectionOf(line)) {
      inSection = sameName(*name, section);
      continue;
    }
    if (!inSection) continue;
    if (auto entry = entryOf(line); entry && sameName(entry->first, key)) return std::string(unquote(entry->second));
  }
  return {};
}

std::string iniWithValue(std::string_view iniText, std::string_view section, std::string_view key,
                         std::string_view value) {
  std::vector<std::string_view> lines = splitLines(iniText);
  std::string entry = std::string(key) + "=" + std::string(value);
  std::optional<std::size_t> sectionLine;
  std::optional<std::size_t> lastEntryOfSection;
  std::optional<std::size_t> keyLine;
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size() && !keyLine; ++i) {
    if (auto name = sectionOf(lines[i])) {
      if (sectionLine && inSection) break;  // left the first matching section
      inSection = sameName(*name, section);
      if (inSection) sectionLine = i;
      continue;
    }
    if (!inSection) continue;
    if (!trim(lines[i]).empty()) lastEntryOfSection = i;
    if (auto e = entryOf(lines[i]); e && sameName(e->first, key)) keyLine = i;
  }

  std::vector<std::string> out(lines.begin(), lines.end());
  if (keyLine) {
    out[*keyLine] = entry;
  } else if (sectionLine) {
    std::size_t at = (lastEntryOfSection ? *lastEntryOfSection : *sectionLine) + 1;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), entry);
  } else {
    if (!out.empty() && !trim(out.back()).empty()) out.emplace_back();
    out.push_back("[" + std::string(section) + "]");
    out.push_back(entry);
  }
  std::string text;
  for (const auto& line : out) text += line + "\r\n";
  return text;
}

std::string Settings::read(std::string_view section, std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto bytes = readWholeFile(file_);
  if (!bytes) return {};
  return iniValue(gbkToUtf8(*bytes), section, key);
}

bool Settings::write(std::string_view section, std::string_view key, std::string_view value) {
  std::lock_guard lock(mutex_);
  std::string current = gbkToUtf8(readWholeFile(file_).value_or(std::string{}));
  std::string next = utf8ToGbk(iniWithValue(current, section, key, value));
  // Write beside the file and rename over it, so a failed write never leaves
  // a cut-off settings file behind.
  std::filesystem::path temp = file_;
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream outFile(temp, std::ios::binary | std::ios::trunc);
    if (!outFile) return false;
    outFile.write(next.data(), static_cast<std::streamsize>(next.size()));
    if (!outFile.flush()) {
      outFile.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file_, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

UserSettings readUserSettings(const Settings& settings) {
  using namespace settings_keys;
  UserSettings user;
  user.bossKeyOn = settings.readBool(kSection, kBossKeyOn);
  user.bossKeyName = settings.read(kSection, kBossKeyName);
  user.suppressInfoBoxes = settings.readBool(kSection, kSuppressInfoBoxes);
  user.cloudsOff = settings.readBool(kSection, kCloudsOff);
  return user;
}

ServiceSettings defaultServiceSettings() {
  const std::string local = "http://127.0.0.1:8087";
  ServiceSettings s;
  s.webApiHost = local;
  s.makerHost = local;
  s.testHost = local;
  s.itemDataHost = local;
  s.datePicture = "yy-M-ddqlx";
  s.chatSalt = "青岚";
  s.updaterDigest = "";  // the program passes the digest of the updater built with it
  s.updatePage = local + "/index/gengxin";
  s.guidePage = local + "/index/gonglue";
  return s;
}

ServiceSettings readServiceSettings(const Settings& settings, ServiceSettings defaults) {
  ServiceSettings s = std::move(defaults);
  auto take = [&](std::string_view key, std::string& field) {
    std::string value = settings.read(settings_keys::kServiceSection, key);
    if (!value.empty()) field = std::move(value);
  };
  take("网站API", s.webApiHost);
  take("官网", s.makerHost);
  take("测试网站", s.testHost);
  take("物品数据", s.itemDataHost);
  take("日期格式", s.datePicture);
  take("聊天盐", s.chatSalt);
  take("更新程序MD5", s.updaterDigest);
  take("更新下载页", s.updatePage);
  take("攻略页", s.guidePage);
  return s;
}

}  // namespace qinglan
