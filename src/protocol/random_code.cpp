#include "protocol/random_code.h"

namespace qinglan {

std::string codeAlphabet(unsigned mask) {
  using namespace code_kinds;
  std::string alphabet;
  if (mask & kDigits) alphabet += "0123456789";
  if (mask & kLower) alphabet += "abcdefghijklmnopqrstuvwxyz";
  if (mask & kUpper) alphabet += "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  if (mask & kPunctuation) {
    for (char c = ' '; c <= '~'; ++c)
      if (!(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z')) alphabet += c;
  }
  if (alphabet.empty()) alphabet = "0123456789";
  return alphabet;
}

std::string randomCode(int length, unsigned mask, Random& random) {
  const std::string alphabet = codeAlphabet(mask);
  std::string code;
  for (int i = 0; i < length; ++i)
    code += alphabet[static_cast<std::size_t>(random.between(0, static_cast<int>(alphabet.size()) - 1))];
  return code;
}

}  // namespace qinglan
