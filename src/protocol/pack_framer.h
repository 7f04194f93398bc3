#pragma once
// Pack framing on the TCP stream: a 4-byte little-endian header word holding
// the flag 1023 in bits 22-31 and the body length (1..4194303) in bits 0-21.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qinglan {

inline constexpr std::uint32_t kPackFlag = 1023;
inline constexpr std::size_t kMaxPackBody = 0x3FFFFF;

// Header and body of one pack; empty when the body is empty or too long.
std::string framePack(std::string_view body);

// Bytes in, whole bodies out. Split and coalesced packs are reassembled.
// A wrong flag, a zero length or a length above the maximum is a framing
// error: the stream is corrupt and the framer refuses all further input.
class PackFramer {
 public:
  // A peer may accept less than the header can carry (the zone does).
  explicit PackFramer(std::size_t maxBody = kMaxPackBody) : maxBody_(maxBody) {}

  // Appends every complete body to `bodies`; false once the stream is corrupt.
  bool feed(std::string_view bytes, std::vector<std::string>& bodies);
  bool corrupt() const { return corrupt_; }
  // Bytes held for an unfinished pack.
  std::size_t pending() const { return buffer_.size() - consumed_; }

 private:
  std::size_t maxBody_;
  std::string buffer_;
  std::size_t consumed_ = 0;
  bool corrupt_ = false;
};

}  // namespace qinglan
