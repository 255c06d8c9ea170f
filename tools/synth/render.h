// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "score.h"

#include <vector>

namespace kv::synth {

inline constexpr int sampleRate = 44100;

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(std::size_t frames = 0)
        : left(frames)
        , right(frames) {}
    std::size_t frames() const { return left.size(); }
};

// Adds one event to the mix. Samples past the end are dropped, or wrapped to the start when
// wrap is true (for loops).
void renderEvent(const Event& event, Stereo& mix, bool wrap);

// The whole score: every event, the hall echo and the final level.
Stereo renderScore(const Score& score);

} // namespace kv::synth
