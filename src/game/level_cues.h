// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace kv {

class RandomSource;

// Sounds and pictures that follow the level of the question. File names are relative to the
// asset folder.

// The background music while `level` is asked: one tune per third of the ladder; none (empty)
// outside 1..15.
std::string backgroundMusic(int level);

// The fanfare of a right answer below the top prize and how long it needs to be heard out
// (only waited for while sound is on). The safe levels get their own, longer one.
struct RightAnswerCue {
    std::string sound;
    double waitSeconds = 0;
};
RightAnswerCue rightAnswerCue(int level);

// How many extra pictures each kind has; a kind with none still names its picture 1.
struct ExtraPictureCounts {
    int post = 0;
    int level5 = 0;
    int level10 = 0;
    int level15 = 0;
};

// Draws the picture shown beside the question of `level`: the safe levels and the top prize
// have their own sets, every other level shares the ordinary one.
std::string drawExtraPicture(int level, const ExtraPictureCounts& counts, RandomSource& random);

} // namespace kv
