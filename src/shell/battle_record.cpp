#include "shell/battle_record.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/outside_path.h"
#include "protocol/text.h"

namespace qinglan {
namespace {

bool isClockStamp(std::string_view stamp) {
  if (stamp.size() != 8) return false;
  for (std::size_t i = 0; i < stamp.size(); ++i) {
    bool colon = i == 2 || i == 5;
    if (colon ? stamp[i] != ':' : (stamp[i] < '0' || stamp[i] > '9')) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> battleRecordPath(std::string_view stamp) {
  if (!isClockStamp(stamp)) return std::nullopt;
  std::string name(stamp);
  for (char& c : name)
    if (c == ':') c = '-';
  const std::optional<std::string> file = fileInFolder("资源/数据/战斗记录", name, ".txt");
  if (!file) return std::nullopt;
  return std::filesystem::path(*file);
}

bool writeBattleRecord(const std::filesystem::path& runDir, std::string_view stamp, std::string_view report) {
  auto relative = battleRecordPath(stamp);
  if (!relative) return false;
  std::filesystem::path file = runDir / *relative;
  std::error_code ec;
  if (!std::filesystem::is_directory(file.parent_path(), ec)) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  std::string gbk = utf8ToGbk(report);
  out.write(gbk.data(), static_cast<std::streamsize>(gbk.size()));
  out.close();
  return !out.fail();
}

std::string readBattleRecord(const std::filesystem::path& runDir, std::string_view stamp) {
  auto relative = battleRecordPath(stamp);
  if (!relative) return {};
  std::ifstream in(runDir / *relative, std::ios::binary);
  if (!in) return {};
  std::string gbk{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return gbkToUtf8(gbk);
}

std::optional<std::string> battleRecordForRow(const std::filesystem::path& runDir, std::string_view kind,
                                              std::string_view stamp) {
  if (kind != "战斗" && kind != "副本") return std::nullopt;
  std::string report = readBattleRecord(runDir, stamp);
  if (report.empty()) return std::nullopt;
  return report;
}

}  // namespace qinglan
