#pragma once
// Every request type the client sends, with the fields of its 数据 after
// 账号 and 密码, in wire order. Client and practice zone share this table.

#include <optional>
#include <span>
#include <string_view>

namespace qinglan {

struct RequestType {
  std::string_view name;
  std::span<const std::string_view> fields;
};

std::span<const RequestType> requestTypes();
std::optional<RequestType> findRequestType(std::string_view name);

}  // namespace qinglan
