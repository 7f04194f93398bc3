#pragma once
// The enciphering of every message between client and game server: RC4 under
// a key derived afresh for each message from the local date.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/clock.h"

namespace qinglan {

// MD5 of the bytes as 32 lowercase hexadecimal characters.
std::string md5Hex(std::string_view bytes);

// RC4 from keystream position 0; the same call deciphers.
std::string rc4(std::string_view key, std::string_view data);

// The daily key text: the date through the date picture.
std::string keyText(const DateTime& date, std::string_view datePicture);
// md5Hex of the key text.
std::string dailyPassword(const DateTime& date, std::string_view datePicture);
// The 16-byte RC4 key of a password: the first 5 bytes of MD5(password)
// followed by 11 zero bytes.
std::array<unsigned char, 16> rc4KeyFor(std::string_view password);

// UTF-8 JSON text → GBK → RC4. Empty for an empty text.
std::string encryptBody(std::string_view utf8Text, const DateTime& date, std::string_view datePicture);
// RC4 → cut at the first zero byte → UTF-8. Empty for empty input.
std::string decryptBody(std::string_view body, const DateTime& date, std::string_view datePicture);

// The codec as the client and the zone use it: the date picture is a setting
// and the date comes from the clock at the moment of each call.
class WireCodec {
 public:
  static constexpr std::string_view kDefaultDatePicture = "yy-M-ddqlx";

  WireCodec(const Clock& clock, std::string datePicture = std::string(kDefaultDatePicture))
      : clock_(clock), datePicture_(std::move(datePicture)) {}

  std::string encryptBody(std::string_view utf8Text) const {
    return qinglan::encryptBody(utf8Text, clock_.now(), datePicture_);
  }
  std::string decryptBody(std::string_view body) const {
    return qinglan::decryptBody(body, clock_.now(), datePicture_);
  }
  std::string dailyPassword() const { return qinglan::dailyPassword(clock_.now(), datePicture_); }
  const std::string& datePicture() const { return datePicture_; }

 private:
  const Clock& clock_;
  std::string datePicture_;
};

}  // namespace qinglan
