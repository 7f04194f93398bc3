#pragma once
// Text helpers. The program is UTF-8 inside; GBK exists only at the edges
// (wire bodies, 配置.ini, battle records, GBK web bodies).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qinglan {

// GBK (read as GB18030) bytes to UTF-8. A byte sequence that does not decode
// becomes "?" and decoding goes on after it.
std::string gbkToUtf8(std::string_view gbk);

// UTF-8 to GBK bytes. A character without a GBK form, or an invalid UTF-8
// byte, becomes "?".
std::string utf8ToGbk(std::string_view utf8);

// Length in bytes of the GBK form of a UTF-8 text.
std::size_t gbkLength(std::string_view utf8);

// Whether a code point has a GBK form (ASCII included).
bool hasGbkForm(char32_t codePoint);

// Cuts a UTF-8 text into characters: one code point each, except that a CR
// followed by LF is one character. Invalid bytes are one character each.
std::vector<std::string_view> splitCharacters(std::string_view utf8);
// The first `count` of those characters, without splitting the rest.
std::string_view firstCharacters(std::string_view utf8, std::size_t count);

// Decodes the code point starting at text[pos]; returns the number of bytes
// it takes (1 for an invalid byte, with codePoint set to U+FFFD).
std::size_t decodeUtf8(std::string_view text, std::size_t pos, char32_t& codePoint);
void appendUtf8(std::string& out, char32_t codePoint);

// Line N (from 1) of a text split at CR LF; empty when N is out of range.
std::string lineAt(std::string_view text, int n);
// Number (from 1) of the first line containing word, ignoring ASCII case; 0 if none.
int lineContaining(std::string_view text, std::string_view word);
// Number of line feeds plus one.
int lineCount(std::string_view text);

// Leading decimal integer of a text ("3abc" → 3, "abc" → 0, "-2" → -2);
// saturates instead of overflowing.
long long leadingInteger(std::string_view text);
// a + b, held at the nearest limit instead of overflowing: the sum of two
// numbers a server sent may not fit.
long long saturatingAdd(long long a, long long b);
// True when the text is one or more ASCII digits and nothing else.
bool isDecimalDigits(std::string_view text);
// The value of such a text; nothing for any other text or one past long long.
std::optional<long long> decimalNumber(std::string_view text);

// ASCII-only lower case, leaving every other byte alone.
std::string asciiLower(std::string_view text);

// Percent-encodes a text's UTF-8 bytes for use as one query value or path
// segment: only the unreserved characters of RFC 3986 (letters, digits,
// "-", ".", "_", "~") stay as they are; every other byte is "%XX".
std::string urlEncodeComponent(std::string_view utf8);

}  // namespace qinglan
