#include "core/inbound_slots.h"

namespace qinglan {

std::string DataSlot::text() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return *text;
  return std::get<JsonDocument>(value_).text({});
}

const JsonDocument& DataSlot::document() const {
  if (const auto* parsed = std::get_if<JsonDocument>(&value_)) return *parsed;
  if (!parsedText_) {
    parsedText_.emplace();
    // Text that is not JSON has no members: null, not the empty object a
    // failed parse leaves.
    if (!parsedText_->parse(std::get<std::string>(value_))) parsedText_->keepOnly("数据");
  }
  return *parsedText_;
}

bool DataSlot::empty() const {
  if (const auto* text = std::get_if<std::string>(&value_)) return text->empty();
  const JsonDocument& parsed = std::get<JsonDocument>(value_);
  // Only a missing (null) 数据 or an empty string has an empty text.
  return !parsed.isObject() && !parsed.isArray() && parsed.text({}).empty();
}

}  // namespace qinglan
