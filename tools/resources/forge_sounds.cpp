#include "resources/forge_sounds.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "resources/seeded_noise.h"

namespace qinglan::resources {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

std::vector<float> silence(double seconds) {
  return std::vector<float>(static_cast<std::size_t>(seconds * kSoundRate), 0.0f);
}

// A struck bell: inharmonic partials, the higher ones dying sooner.
void addBell(std::vector<float>& out, double start, double frequency, double gain, double decay) {
  constexpr double kPartials[][2] = {{1.0, 1.0}, {2.0, 0.45}, {2.76, 0.3}, {5.4, 0.12}, {8.93, 0.05}};
  const auto first = static_cast<std::size_t>(start * kSoundRate);
  for (std::size_t i = first; i < out.size(); ++i) {
    const double t = static_cast<double>(i - first) / kSoundRate;
    const double attack = std::min(1.0, t / 0.004);
    double v = 0;
    for (const auto& partial : kPartials)
      v += partial[1] * std::sin(kTau * frequency * partial[0] * t) * std::exp(-t * partial[0] / decay);
    out[i] += static_cast<float>(gain * attack * v);
  }
}

void normalise(std::vector<float>& out, double peak) {
  float most = 0;
  for (float v : out) most = std::max(most, std::abs(v));
  if (most <= 0) return;
  const auto scale = static_cast<float>(peak / most);
  // A short fade keeps the last sample from clicking.
  const std::size_t fade = kSoundRate / 50;
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] *= scale;
    if (i + fade >= out.size()) out[i] *= static_cast<float>(out.size() - i) / fade;
  }
}

std::vector<float> successChime() {
  std::vector<float> out = silence(1.2);
  addBell(out, 0.00, 880.0, 0.5, 0.45);    // A5
  addBell(out, 0.11, 1318.5, 0.45, 0.45);  // E6
  addBell(out, 0.22, 1760.0, 0.4, 0.55);   // A6, left ringing
  return out;
}

std::vector<float> failureThud() {
  std::vector<float> out = silence(0.7);
  Rng rng(seedFromName("强化_失败"));
  double phase = 0, low = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    const double frequency = 55 + 65 * std::exp(-t / 0.08);  // a drop in pitch makes it heavy
    phase += kTau * frequency / kSoundRate;
    const double body = std::sin(phase) * std::exp(-t / 0.16);
    low += 0.06 * ((rng.unit() * 2 - 1) - low);  // one-pole low-pass over noise: the muffled knock
    const double knock = low * 6 * std::exp(-t / 0.03);
    const double wood = 0.3 * std::sin(kTau * 210 * t) * std::exp(-t / 0.05);
    out[i] = static_cast<float>(body + knock + wood);
  }
  normalise(out, 0.9);
  return out;
}

std::vector<float> shatter() {
  std::vector<float> out = silence(1.3);
  Rng rng(seedFromName("强化_损毁"));
  double previous = 0;
  // The crack: bright noise dying at once.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    const double noise = rng.unit() * 2 - 1;
    const double bright = noise - previous;  // first difference: a crude high-pass
    previous = noise;
    out[i] += static_cast<float>(0.9 * bright * std::exp(-t / 0.06) + 0.25 * noise * std::exp(-t / 0.25));
  }
  // Shards: short glassy pings, thinning out as the pieces settle.
  for (int k = 0; k < 55; ++k) {
    const double start = 0.02 + std::pow(rng.unit(), 2.2) * 0.95;
    const double frequency = rng.range(2400, 7200);
    const double decay = rng.range(0.015, 0.06);
    const double gain = rng.range(0.15, 0.45) * (1.1 - start);
    const auto first = static_cast<std::size_t>(start * kSoundRate);
    const auto length = static_cast<std::size_t>(decay * 6 * kSoundRate);
    for (std::size_t i = first; i < std::min(out.size(), first + length); ++i) {
      const double t = static_cast<double>(i - first) / kSoundRate;
      out[i] += static_cast<float>(gain * std::sin(kTau * frequency * t) * std::exp(-t / decay));
    }
  }
  normalise(out, 0.85);
  return out;
}

struct LameCloser {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

}  // namespace

std::vector<float> synthesise(ForgeSound sound) {
  switch (sound) {
    case ForgeSound::Success: {
      std::vector<float> out = successChime();
      normalise(out, 0.85);
      return out;
    }
    case ForgeSound::Failure: return failureThud();
    case ForgeSound::Shatter: return shatter();
  }
  return {};
}

std::optional<std::vector<unsigned char>> encodeMp3(const std::vector<float>& samples, int rate) {
  std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
  if (!lame) return std::nullopt;
  lame_set_num_channels(lame.get(), 1);
  lame_set_in_samplerate(lame.get(), rate);
  lame_set_out_samplerate(lame.get(), rate);
  lame_set_mode(lame.get(), MONO);
  lame_set_VBR(lame.get(), vbr_off);
  lame_set_brate(lame.get(), 96);
  lame_set_quality(lame.get(), 2);
  lame_set_bWriteVbrTag(lame.get(), 0);
  lame_set_write_id3tag_automatic(lame.get(), 0);
  if (lame_init_params(lame.get()) < 0) return std::nullopt;

  const int count = static_cast<int>(samples.size());
  std::vector<unsigned char> out(static_cast<std::size_t>(1.25 * count + 7200 + 7200));
  const int written = lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(), count, out.data(),
                                                    static_cast<int>(out.size()));
  if (written < 0) return std::nullopt;
  const int flushed = lame_encode_flush(lame.get(), out.data() + written, static_cast<int>(out.size()) - written);
  if (flushed < 0) return std::nullopt;
  out.resize(static_cast<std::size_t>(written + flushed));
  return out;
}

}  // namespace qinglan::resources
