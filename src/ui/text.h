#pragma once
// The rules and the wire hand the windows UTF-8; Qt wants QString.

#include <QString>
#include <string_view>

namespace qinglan {

inline QString toQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A composed text's CR LF line breaks as the breaks a Qt text shows.
inline QString toDisplayText(std::string_view utf8) {
  return toQString(utf8).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace qinglan
