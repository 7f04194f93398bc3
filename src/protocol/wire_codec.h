#pragma once
// The enciphering of every message between client and game server: RC4 under
// a key derived from the local date.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "protocol/clock.h"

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
// and the date comes from the clock at the moment of each call. The key is
// derived once per date and kept, ready to encipher, until a call sees
// another date, so it changes exactly at local midnight; every message still
// starts at keystream position 0. Safe to call from several threads at once.
class WireCodec {
 public:
  static constexpr std::string_view kDefaultDatePicture = "yy-M-ddqlx";

  WireCodec(const Clock& clock, std::string datePicture = std::string(kDefaultDatePicture));
  ~WireCodec();
  WireCodec(WireCodec&&) noexcept;
  WireCodec(const WireCodec&) = delete;
  WireCodec& operator=(const WireCodec&) = delete;

  std::string encryptBody(std::string_view utf8Text) const;
  std::string decryptBody(std::string_view body) const;
  std::string dailyPassword() const { return qinglan::dailyPassword(clock_.now(), datePicture_); }
  const std::string& datePicture() const { return datePicture_; }

  // How many times a key was derived; only tests look.
  long keyDerivations() const;

 private:
  class KeyCache;
  // RC4 of `size` bytes from in to out (which may be the same) with the key
  // of the clock's date.
  void cipher(const char* in, char* out, std::size_t size) const;
  // A thread's deciphering buffer larger than this is let go after use.
  static constexpr std::size_t kKeptBufferBytes = 1 << 16;

  const Clock& clock_;
  std::string datePicture_;
  std::unique_ptr<KeyCache> keys_;
};

}  // namespace qinglan
