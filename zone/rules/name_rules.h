#pragma once
// What the zone accepts as an account, a 道号, a machine code and a request.
// Accounts and names keep to what the client's login check accepts (ASCII
// letters and digits, Chinese from U+4E00 to U+9FA5), so that whatever is
// registered can also sign in.

#include <string>
#include <string_view>

namespace qinglan::zone {

inline constexpr std::size_t kMaxAccountCharacters = 16;
inline constexpr std::size_t kMaxNameCharacters = 8;
inline constexpr std::size_t kMaxPasswordBytes = 64;

// 1..maxCharacters characters, each an ASCII letter, digit or Chinese character.
bool isPlainName(std::string_view utf8, std::size_t maxCharacters);

// A character's 道号, at creation and at the registry office: a plain name
// of up to kMaxNameCharacters that does not contain the word 道号.
bool isCharacterName(std::string_view utf8);
// What the player is told when isCharacterName refuses.
std::string characterNameRule();

// Two spellings that differ only in ASCII case are the same account or name.
std::string nameKey(std::string_view utf8);

// 32 hexadecimal digits.
bool isMachineCode(std::string_view text);

}  // namespace qinglan::zone
