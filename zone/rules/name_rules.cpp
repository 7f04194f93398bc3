#include "zone/rules/name_rules.h"

#include "protocol/text.h"

namespace qinglan::zone {

bool isPlainName(std::string_view utf8, std::size_t maxCharacters) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t cp = 0;
    std::size_t n = decodeUtf8(utf8, pos, cp);
    pos += n;
    bool ascii = (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
    bool chinese = cp >= 0x4E00 && cp <= 0x9FA5;
    if (!ascii && !chinese) return false;
    if (++count > maxCharacters) return false;
  }
  return count > 0;
}

bool isCharacterName(std::string_view utf8) {
  return isPlainName(utf8, kMaxNameCharacters) && lineContaining(utf8, "道号") == 0;
}

std::string characterNameRule() {
  return "道号只能由中文、英文、数字组成，且不超过" + std::to_string(kMaxNameCharacters) + "个字。";
}

std::string nameKey(std::string_view utf8) { return asciiLower(utf8); }

bool isMachineCode(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  return true;
}

}  // namespace qinglan::zone
