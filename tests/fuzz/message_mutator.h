#pragma once
// Seeded mutations of the zone's messages for the client fuzzer: values,
// types, sizes and nesting of the JSON, the 类型 swapped for another, the
// text itself cut or flipped, and the enciphered bytes damaged. The same
// seed gives the same messages.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace qinglan::fuzz {

// One message to feed: the JSON text (for the report) and the enciphered
// body the dispatcher receives.
struct Mutant {
  std::string type;           // 类型 as sent, for the report
  std::string json;           // the text before enciphering
  std::string what;           // the mutations applied, for the report
  bool damageCipher = false;  // flip bytes of the enciphered body
};

class MessageMutator {
 public:
  MessageMutator(std::uint64_t seed, std::vector<std::string> corpus);

  Mutant next();
  // Flips a few bytes of an enciphered body.
  void damage(std::string& body);
  std::uint64_t pick(std::uint64_t below) { return below == 0 ? 0 : random_() % below; }

  const std::vector<std::string>& corpus() const { return corpus_; }

 private:
  std::mt19937_64 random_;
  std::vector<std::string> corpus_;
  std::vector<std::string> types_;
};

// The corpus from recorded messages (one JSON text a line): at most `perType`
// distinct texts of each 类型, the shortest and the longest first.
std::vector<std::string> condense(const std::vector<std::string>& recorded, std::size_t perType);

}  // namespace qinglan::fuzz
