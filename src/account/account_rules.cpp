#include "account/account_rules.h"

#include "protocol/text.h"

namespace qinglan {
namespace {

bool isAsciiAlnum(std::string_view ch) {
  if (ch.size() != 1) return false;
  char c = ch[0];
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool passesChinese(std::string_view ch, AccountRule rule) {
  if (rule == AccountRule::Login) {
    char32_t cp = 0;
    std::size_t len = decodeUtf8(ch, 0, cp);
    return len == ch.size() && cp >= 0x4E00 && cp <= 0x9FA5;
  }
  std::string gbk = utf8ToGbk(ch);
  return gbk.size() == 2 && static_cast<unsigned char>(gbk[0]) >= 0x80 && static_cast<unsigned char>(gbk[1]) >= 0x80;
}

}  // namespace

bool passesAccountRule(std::string_view utf8, AccountRule rule) {
  for (std::string_view ch : splitCharacters(utf8)) {
    if (!isAsciiAlnum(ch) && !passesChinese(ch, rule)) return false;
  }
  return true;
}

}  // namespace qinglan
