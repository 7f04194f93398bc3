#pragma once
// Reading one content file's values by path. The first mistake is kept as
// "<file>: <path>: <what>", which is what a refused data set reports.

#include <optional>
#include <string>

namespace qinglan {
class JsonDocument;
}

namespace qinglan::zone {

class ContentReader {
 public:
  // `file` names the file in the mistake; `doc` outlives the reader.
  ContentReader(std::string file, const JsonDocument& doc) : file_(std::move(file)), doc_(doc) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  void fail(const std::string& path, const std::string& what);
  const JsonDocument& doc() const { return doc_; }

  // The one bounded number reader: a whole number from low to high (a JSON
  // number or text; a minus sign allowed). Missing, not a whole number or
  // out of bounds: a mistake, and nothing.
  std::optional<long long> bounded(const std::string& path, long long low, long long high);
  // The same, with `low` standing in after a mistake.
  long long number(const std::string& path, long long low, long long high) {
    return bounded(path, low, high).value_or(low);
  }

 private:
  std::string file_;
  const JsonDocument& doc_;
  std::string error_;
};

}  // namespace qinglan::zone
