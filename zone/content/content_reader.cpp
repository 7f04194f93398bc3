#include "zone/content/content_reader.h"

#include <charconv>

#include "protocol/json_document.h"

namespace qinglan::zone {

void ContentReader::fail(const std::string& path, const std::string& what) {
  if (error_.empty()) error_ = file_ + ": " + path + ": " + what;
}

std::optional<long long> ContentReader::bounded(const std::string& path, long long low, long long high) {
  if (!doc_.has(path)) {
    fail(path, "missing");
    return std::nullopt;
  }
  const std::string text = doc_.text(path);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    fail(path, "not a whole number: " + text);
    return std::nullopt;
  }
  if (value < low || value > high) {
    fail(path, "from " + std::to_string(low) + " to " + std::to_string(high));
    return std::nullopt;
  }
  return value;
}

}  // namespace qinglan::zone
