#pragma once
// Battle records: the full report of a 战斗 or 副本 result, kept as a GBK
// text file named by the time of day it arrived, and read back when the
// player opens its row.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qinglan {

// "资源/数据/战斗记录/07-05-09.txt" for the stamp "07:05:09", relative to
// the run directory. Only a "hh:mm:ss" stamp names a file.
std::optional<std::filesystem::path> battleRecordPath(std::string_view stamp);

// Writes the report whole in GBK, replacing a record of the same second of
// an earlier day. A missing record folder is not created: nothing is saved.
bool writeBattleRecord(const std::filesystem::path& runDir, std::string_view stamp, std::string_view report);

// The record as UTF-8 text; empty when missing or unreadable.
std::string readBattleRecord(const std::filesystem::path& runDir, std::string_view stamp);

// What activating a misc row shows under the title "战斗": the record of a
// 战斗 or 副本 row when it holds text; nothing for any other row.
std::optional<std::string> battleRecordForRow(const std::filesystem::path& runDir, std::string_view kind,
                                              std::string_view stamp);

}  // namespace qinglan
