#pragma once
// The spirit-stone mine's game without widgets: a run of 180 one-second
// ticks, the stone that jumps after each click and the stones each click
// earns, all picks from the injected random source. The score and the
// seconds left are kept masked, so a memory editor finds no plain number
// to raise (the zone checks the claim anyway).

#include <cstdint>
#include <string>
#include <string_view>

namespace qinglan {

class Random;

inline constexpr int kMineSeconds = 180;
inline constexpr int kMineGainLow = 1;
inline constexpr int kMineGainHigh = 5;
inline constexpr int kStoneSideLow = 30;
inline constexpr int kStoneSideHigh = 80;

// A whole number held XOR-masked with a key that changes on every write.
class MaskedNumber {
 public:
  explicit MaskedNumber(int value = 0) { set(value); }
  int get() const { return static_cast<int>(masked_ ^ key_); }
  void set(int value);

 private:
  std::uint64_t key_ = 0;
  std::uint64_t masked_ = 0;
};

struct StonePlace {
  int left = 0;
  int top = 0;
  int side = 0;
};

class MineRun {
 public:
  void start();
  bool running() const { return running_; }
  int score() const { return score_.get(); }
  int remaining() const { return remaining_.get(); }

  // A click on the stone: the gain (1 to 5) and where the stone goes, its
  // place picked with its size before the click inside the play area.
  struct Click {
    int gain = 0;
    StonePlace stone;
  };
  Click click(Random& random, int areaWidth, int areaHeight, int stoneSide);

  // One second; true when this tick ended the run.
  bool tick();

 private:
  MaskedNumber score_;
  MaskedNumber remaining_{kMineSeconds};
  bool running_ = false;
};

// "计时：" + seconds + "秒".
std::string mineTimerText(int remaining);
// "本轮游戏您获得：" + score + "灵石。"
std::string mineEndText(int score);

}  // namespace qinglan
