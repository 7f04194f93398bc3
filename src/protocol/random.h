#pragma once
// Every random pick (event text, backdrop, shaking, mining) comes from one
// injectable source, so tests can script the picks.

#include <cstdint>
#include <deque>
#include <random>

namespace qinglan {

class Random {
 public:
  virtual ~Random() = default;
  // A whole number from low to high inclusive; low <= high.
  virtual int between(int low, int high) = 0;
};

class SystemRandom final : public Random {
 public:
  SystemRandom() : engine_(std::random_device{}()) {}
  explicit SystemRandom(std::uint32_t seed) : engine_(seed) {}
  int between(int low, int high) override { return std::uniform_int_distribution<int>(low, high)(engine_); }

 private:
  std::mt19937 engine_;
};

// Answers with the scripted values in turn (clamped to the asked range);
// the low end once the script runs out.
class ScriptedRandom final : public Random {
 public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int> picks) : picks_(picks) {}
  void push(int pick) { picks_.push_back(pick); }
  int between(int low, int high) override {
    if (picks_.empty()) return low;
    int v = picks_.front();
    picks_.pop_front();
    return v < low ? low : (v > high ? high : v);
  }

 private:
  std::deque<int> picks_;
};

enum class Parity { Any, Odd, Even };

// Random whole number from low to high with an optional parity: a pick of the
// wrong parity moves one step down when it equals high, one step up otherwise.
int randomBetween(Random& random, int low, int high, Parity parity = Parity::Any);

}  // namespace qinglan
