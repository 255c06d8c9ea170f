// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/level_cues.h"

#include "data/random_source.h"
#include "game/money_ladder.h"

namespace kv {

// Five levels share a tune, so (level - 1) / 5 + 1 picks it. For example, level 7 gives 6 / 5 + 1
// = 2, which is "fonmusic2.wav".
std::string backgroundMusic(int level) {
    if (level < 1 || level > MoneyLadder::kLevels) return {};
    return "fonmusic" + std::to_string((level - 1) / 5 + 1) + ".wav";
}

RightAnswerCue rightAnswerCue(int level) {
    // The safe check runs first, so levels 5 and 10 get the longer fanfare even though they also
    // fall into the ranges below.
    if (MoneyLadder::isSafeLevel(level)) return {"true4.wav", 9};
    if (level <= 4) return {"true1.wav", 0};
    if (level <= 9) return {"true2.wav", 4};
    // Every level from 10 up lands here, level 15 included.
    return {"true3.wav", 4};
}

std::string drawExtraPicture(int level, const ExtraPictureCounts& counts, RandomSource& random) {
    struct Kind {
        const char* name;
        int count;
        const char* extension;
    };
    const Kind kind = level == 5    ? Kind{"5Q", counts.level5, ".bmp"}
                      : level == 10 ? Kind{"10Q", counts.level10, ".bmp"}
                      : level == 15 ? Kind{"15Q", counts.level15, ".jpg"}
                                    : Kind{"post", counts.post, ".jpg"};
    // The draw is shifted by one so picture names start at 1. For example, level 10 with a draw of
    // 2 gives "10Q3.bmp".
    return kind.name + std::to_string(random.random(kind.count) + 1) + kind.extension;
}

} // namespace kv
