#pragma once
// The forge's three outcome sounds, synthesised: a rising bell chime for
// success, a dull thud for failure, glass bursting for a shattered treasure.

#include <optional>
#include <vector>

namespace qinglan::resources {

inline constexpr int kSoundRate = 44100;

enum class ForgeSound { Success, Failure, Shatter };

// Mono samples in [-1, 1] at kSoundRate.
std::vector<float> synthesise(ForgeSound sound);

// CBR MP3 through LAME, without ID3 or VBR tags so the bytes depend only on
// the samples.
std::optional<std::vector<unsigned char>> encodeMp3(const std::vector<float>& samples, int rate);

}  // namespace qinglan::resources
