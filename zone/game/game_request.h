#pragma once
// A request as the game reads it: its type from the shared request table and
// its 数据 fields as texts. Internal to the zone's game files.

#include <optional>
#include <string>
#include <string_view>

#include "protocol/json_document.h"
#include "protocol/request_table.h"

namespace qinglan::zone {

// What a player hears when the database did not take a change.
inline constexpr std::string_view kStoreFailed = "天机紊乱，请稍后再试。";
// The notices of a trade, from the request to the opening.
inline constexpr std::string_view kTradeKind = "交易";

class GameRequest {
 public:
  // Nothing for text that is not a JSON object with a known 类型 and an
  // object 数据, or that nests too deeply.
  static std::optional<GameRequest> read(std::string_view jsonText);

  const std::string& type() const { return type_; }
  std::string field(std::string_view name) const { return doc_.text("数据/" + std::string(name)); }
  std::string account() const { return field("账号"); }
  std::string password() const { return field("密码"); }

 private:
  std::string type_;
  JsonDocument doc_;
};

}  // namespace qinglan::zone
