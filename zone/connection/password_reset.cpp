#include "zone/connection/password_reset.h"

#include <openssl/rand.h>

#include <string_view>

namespace qinglan::zone {

std::string newResetCode() {
  static constexpr std::string_view kAlphabet = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
  // Bytes past the largest multiple of the alphabet's size are drawn
  // again, so every character is equally likely.
  constexpr unsigned kLimit = 256 - 256 % kAlphabet.size();
  std::string code;
  while (code.size() < 10) {
    unsigned char byte = 0;
    if (RAND_bytes(&byte, 1) != 1) return {};
    if (byte < kLimit) code += kAlphabet[byte % kAlphabet.size()];
  }
  return code;
}

}  // namespace qinglan::zone
