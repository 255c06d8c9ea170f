// SPDX-License-Identifier: GPL-3.0-or-later
// kvadrella-synth: renders a score into a 16-bit PCM WAV file. Usage:
//   kvadrella-synth SCORE OUT.wav
#include "score.h"
#include "wav.h"

#include <cstdio>
#include <exception>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kvadrella-synth SCORE OUT.wav\n");
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) throw std::runtime_error("cannot read the score");
        const auto score = kv::synth::parseScore(in);
        kv::synth::writeWav(kv::synth::renderScore(score), argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kvadrella-synth: %s: %s\n", argv[1], error.what());
        return 1;
    }
    return 0;
}
