#include "zone/game/game_request.h"

namespace qinglan::zone {
namespace {

// Deeper than any request the client sends; the parser never sees more.
constexpr int kMaxRequestNesting = 8;

}  // namespace

std::optional<GameRequest> GameRequest::read(std::string_view jsonText) {
  if (!jsonNestingWithin(jsonText, kMaxRequestNesting)) return std::nullopt;
  GameRequest r;
  if (!r.doc_.parse(jsonText) || !r.doc_.isObject() || !r.doc_.isObject("数据")) return std::nullopt;
  r.type_ = r.doc_.text("类型");
  if (!findRequestType(r.type_)) return std::nullopt;
  return r;
}

}  // namespace qinglan::zone
