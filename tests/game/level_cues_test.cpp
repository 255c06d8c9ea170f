// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/level_cues.h"

#include "scripted_random.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// One tune per five levels, and the fanfares by level.
TEST(LevelCues, MusicAndFanfareByLevel) {
    struct Row {
        int level;
        const char* music;
        const char* fanfare;
        double wait;
    };
    const Row rows[] = {
        {1, "fonmusic1.wav", "true1.wav", 0},  {4, "fonmusic1.wav", "true1.wav", 0},
        {5, "fonmusic1.wav", "true4.wav", 9},  {6, "fonmusic2.wav", "true2.wav", 4},
        {9, "fonmusic2.wav", "true2.wav", 4},  {10, "fonmusic2.wav", "true4.wav", 9},
        {11, "fonmusic3.wav", "true3.wav", 4}, {14, "fonmusic3.wav", "true3.wav", 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        EXPECT_EQ(backgroundMusic(row.level), row.music);
        EXPECT_EQ(rightAnswerCue(row.level).sound, row.fanfare);
        EXPECT_EQ(rightAnswerCue(row.level).waitSeconds, row.wait);
    }
    EXPECT_EQ(backgroundMusic(15), "fonmusic3.wav");
    EXPECT_EQ(backgroundMusic(0), "");
    EXPECT_EQ(backgroundMusic(16), "");
}

// Safe levels and the top prize draw from their own picture sets; a set of none names picture 1.
TEST(LevelCues, ExtraPictureByLevel) {
    const ExtraPictureCounts counts{.post = 20, .level5 = 3, .level10 = 0, .level15 = 2};
    ScriptedRandom random{19, 2, 0, 1};
    EXPECT_EQ(drawExtraPicture(7, counts, random), "post20.jpg");
    EXPECT_EQ(drawExtraPicture(5, counts, random), "5Q3.bmp");
    EXPECT_EQ(drawExtraPicture(10, counts, random), "10Q1.bmp");
    EXPECT_EQ(drawExtraPicture(15, counts, random), "15Q2.jpg");
    EXPECT_EQ(random.bounds(), (std::vector<int>{20, 3, 0, 2}));
}

} // namespace
} // namespace kv
