#pragma once
// Random codes of a few characters (the script check's, say): the alphabet
// chosen by a mask of character kinds, every place picked uniformly from
// the injected random source.

#include <string>

#include "protocol/random.h"

namespace qinglan {

namespace code_kinds {
inline constexpr unsigned kDigits = 1;       // 0-9
inline constexpr unsigned kLower = 2;        // a-z
inline constexpr unsigned kUpper = 4;        // A-Z
inline constexpr unsigned kPunctuation = 8;  // the blank and printable ASCII punctuation
}  // namespace code_kinds

// The kinds of the mask appended in the order digits, lower case, upper
// case, punctuation. A mask with none of these bits gives the digits.
std::string codeAlphabet(unsigned mask);

// `length` characters, each an independent uniform pick from the alphabet.
std::string randomCode(int length, unsigned mask, Random& random);

}  // namespace qinglan
