// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace kv::synth {

namespace {

// Writes the low byte first (little-endian), so 16 as two bytes is 0x10 0x00.
void put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::int16_t toSample(float value) {
    // Out-of-range samples are clipped, not wrapped; 1.0 maps to 32767 and -1.0 to -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767));
}

} // namespace

void writeWav(const Stereo& sound, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    // Each frame holds two 16-bit samples, left then right.
    const auto dataBytes = static_cast<std::uint32_t>(sound.frames() * 4);
    out.write("RIFF", 4);
    // RIFF size counts everything after these 8 bytes: "WAVE" (4), the fmt chunk (24) and the data
    // header (8) make 36.
    put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(out, 16, 4);
    put(out, 1, 2); // PCM
    put(out, 2, 2); // channels
    put(out, sampleRate, 4);
    put(out, sampleRate * 4, 4); // bytes per second
    put(out, 4, 2);              // bytes per frame
    put(out, 16, 2);             // bits per sample
    out.write("data", 4);
    put(out, dataBytes, 4);
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        // The unsigned cast keeps the two's-complement bit pattern for put().
        put(out, static_cast<std::uint16_t>(toSample(sound.left[i])), 2);
        put(out, static_cast<std::uint16_t>(toSample(sound.right[i])), 2);
    }
    // A file that failed to open also fails here, since every write to it fails.
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

} // namespace kv::synth
