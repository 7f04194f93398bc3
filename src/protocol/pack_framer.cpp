#include "protocol/pack_framer.h"

namespace qinglan {

std::string framePack(std::string_view body) {
  if (body.empty() || body.size() > kMaxPackBody) return {};
  std::uint32_t word = (kPackFlag << 22) | static_cast<std::uint32_t>(body.size());
  std::string out;
  out.reserve(4 + body.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((word >> (8 * i)) & 0xFF));
  out.append(body);
  return out;
}

bool PackFramer::feed(std::string_view bytes, std::vector<std::string>& bodies) {
  if (corrupt_) return false;
  buffer_.append(bytes);
  for (;;) {
    std::size_t available = buffer_.size() - consumed_;
    if (available < 4) break;
    const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + consumed_);
    std::uint32_t word = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    std::uint32_t flag = word >> 22;
    std::size_t length = word & kMaxPackBody;
    if (flag != kPackFlag || length == 0 || length > maxBody_) {
      corrupt_ = true;
      buffer_.clear();
      consumed_ = 0;
      return false;
    }
    if (available < 4 + length) break;
    bodies.emplace_back(buffer_, consumed_ + 4, length);
    consumed_ += 4 + length;
  }
  // Compact once the consumed prefix dominates, so a long stream of small
  // packs does not keep moving bytes.
  if (consumed_ > 0 && consumed_ * 2 >= buffer_.size()) {
    buffer_.erase(0, consumed_);
    consumed_ = 0;
  }
  return true;
}

}  // namespace qinglan
