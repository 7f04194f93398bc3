#include "startup/zone_directory.h"

#include "protocol/json_document.h"

namespace qinglan {

void ZoneDirectory::append(ZoneEntry entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(std::move(entry));
}

std::optional<ZoneEntry> ZoneDirectory::find(std::string_view name) const {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->name == name) return *it;
  }
  return std::nullopt;
}

bool ZoneDirectory::empty() const {
  std::lock_guard lock(mutex_);
  return entries_.empty();
}

std::vector<ZoneEntry> parseZoneList(std::string_view utf8Body) {
  JsonDocument list;
  std::vector<ZoneEntry> zones;
  if (!list.parse(utf8Body) || !list.isArray()) return zones;
  int count = list.memberCount();
  for (int k = 0; k < count; ++k) {
    std::string at = std::to_string(k) + '/';
    ZoneEntry& zone = zones.emplace_back();
    zone.id = list.text(at + "id");
    zone.name = list.text(at + "区名");
    zone.ip = list.text(at + "IP");
    zone.port = list.text(at + "端口");
    zone.version = list.text(at + "版本号");
  }
  return zones;
}

SystemData parseSystemData(std::string_view utf8Body) {
  JsonDocument page;
  page.parse(utf8Body);
  JsonDocument version;
  version.parse(page.text("版本"));
  return {page.text("服务状态"), version.text("1024/MD5")};
}

}  // namespace qinglan
