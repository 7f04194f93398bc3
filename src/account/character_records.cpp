#include "account/character_records.h"

#include <fstream>
#include <iterator>

#include "core/outside_path.h"
#include "protocol/text.h"

namespace qinglan {

std::string realmName(const std::filesystem::path& runDir, std::string_view race, long long level) {
  const std::optional<std::string> file = fileInFolder("资源/描述", race, ".txt");
  if (!file || !isDecimalDigits(race) || level < 1 || level > 1'000'000) return {};
  std::ifstream in(runDir / *file, std::ios::binary);
  if (!in) return {};
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // An editor may have saved the file with a byte-order mark.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return lineAt(text, static_cast<int>(level));
}

}  // namespace qinglan
