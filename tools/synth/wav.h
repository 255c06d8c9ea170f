// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "render.h"

#include <string>

namespace kv::synth {

// Writes 16-bit PCM stereo at sampleRate; throws std::runtime_error when the file fails.
void writeWav(const Stereo& sound, const std::string& path);

} // namespace kv::synth
