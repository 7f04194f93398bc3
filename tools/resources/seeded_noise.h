#pragma once
// Seeded randomness for the painters. Every picture draws from its own
// generator seeded by its name, so the pack is byte-identical from run to run
// and independent of the order in which worker threads pick up the files.

#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qinglan::resources {

// FNV-1a: a stable seed from a file or scene name.
constexpr std::uint64_t seedFromName(std::string_view name) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// splitmix64: small, fast and the same on every standard library (unlike the
// <random> distributions).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double low, double high) { return low + (high - low) * unit(); }
  int between(int low, int high) { return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1)); }

 private:
  std::uint64_t state_;
};

// One-dimensional fractal value noise, periodic over `period` samples when
// asked, for mountain ridges and cloud edges.
class RidgeNoise {
 public:
  RidgeNoise(std::uint64_t seed, int lattice = 64) : values_(static_cast<std::size_t>(lattice)) {
    Rng rng(seed);
    for (double& v : values_) v = rng.unit();
  }
  // Sum of octaves at x (in lattice units of the first octave), in [0, 1).
  double at(double x, int octaves = 5, double persistence = 0.5) const {
    double sum = 0, amplitude = 1, norm = 0, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
      sum += amplitude * smooth(x * frequency + i * 17.31);
      norm += amplitude;
      amplitude *= persistence;
      frequency *= 2;
    }
    return sum / norm;
  }

 private:
  double smooth(double x) const {
    const int n = static_cast<int>(values_.size());
    double fl = std::floor(x);
    int i = static_cast<int>(fl) % n;
    if (i < 0) i += n;
    double t = x - fl;
    t = t * t * (3 - 2 * t);
    return values_[static_cast<std::size_t>(i)] * (1 - t) + values_[static_cast<std::size_t>((i + 1) % n)] * t;
  }
  std::vector<double> values_;
};

}  // namespace qinglan::resources
