#include "items/mine_rules.h"

#include <algorithm>

#include "protocol/random.h"

namespace qinglan {
namespace {

// Not the game's random source: masking must not use up its picks.
std::uint64_t nextKey(std::uint64_t previous, const void* where) {
  std::uint64_t z = previous + 0x9E3779B97F4A7C15ULL + reinterpret_cast<std::uintptr_t>(where);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

void MaskedNumber::set(int value) {
  key_ = nextKey(key_, this);
  masked_ = static_cast<std::uint64_t>(static_cast<std::uint32_t>(value)) ^ key_;
}

void MineRun::start() {
  score_.set(0);
  remaining_.set(kMineSeconds);
  running_ = true;
}

MineRun::Click MineRun::click(Random& random, int areaWidth, int areaHeight, int stoneSide) {
  Click c;
  c.gain = random.between(kMineGainLow, kMineGainHigh);
  score_.set(score_.get() + c.gain);
  c.stone.left = random.between(1, std::max(1, areaWidth - stoneSide));
  c.stone.top = random.between(1, std::max(1, areaHeight - stoneSide));
  c.stone.side = random.between(kStoneSideLow, kStoneSideHigh);
  return c;
}

bool MineRun::tick() {
  if (!running_) return false;
  remaining_.set(remaining_.get() - 1);
  if (remaining_.get() > 0) return false;
  running_ = false;
  return true;
}

std::string mineTimerText(int remaining) { return "计时：" + std::to_string(remaining) + "秒"; }

std::string mineEndText(int score) { return "本轮游戏您获得：" + std::to_string(score) + "灵石。"; }

}  // namespace qinglan
