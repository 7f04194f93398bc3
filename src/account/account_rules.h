#pragma once
// Which characters an account or a 道号 may hold.

#include <string_view>

namespace qinglan {

enum class AccountRule {
  Login,         // Chinese only from U+4E00 to U+9FA5
  Registration,  // any character whose GBK form is two bytes, both 0x80 or above
};

// True when every character is an ASCII digit, an ASCII letter or a Chinese
// character of the rule's kind. The empty text passes (callers check it).
bool passesAccountRule(std::string_view utf8, AccountRule rule);

}  // namespace qinglan
