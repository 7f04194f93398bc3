#pragma once
// The zones (大区) the web API lists, with the service state and published
// program digest of the two production zones.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qinglan {

struct ZoneEntry {
  std::string id;
  std::string name;             // 区名, shown in the zone box
  std::string ip;               // host name or address of the game server
  std::string port;             // 端口 as listed
  std::string version;          // 版本号: the client version the server expects
  std::string serviceState;     // 服务状态 of the system-data page
  std::string publishedDigest;  // 版本 → 1024/MD5 of the system-data page
  friend bool operator==(const ZoneEntry&, const ZoneEntry&) = default;
};

// Appended to by every fetch and never emptied. Fetch threads append while
// the UI thread looks up, so each append and each lookup holds one lock.
class ZoneDirectory {
 public:
  void append(ZoneEntry entry);
  // The entry fetched last under that name.
  std::optional<ZoneEntry> find(std::string_view name) const;
  bool empty() const;

 private:
  mutable std::mutex mutex_;
  std::vector<ZoneEntry> entries_;
};

// The zone list body: one entry per element of the root array, members read
// as text (missing ones empty). Not an array: no zones.
std::vector<ZoneEntry> parseZoneList(std::string_view utf8Body);

struct SystemData {
  std::string serviceState;
  std::string publishedDigest;
};
// A system-data page: 服务状态, and 1024/MD5 of 版本, which may be an object
// or a text holding one.
SystemData parseSystemData(std::string_view utf8Body);

}  // namespace qinglan
