// SPDX-License-Identifier: GPL-3.0-or-later
// The synthesizer's score language and its loop rendering.
#include "render.h"
#include "score.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using kv::synth::Instrument;

// Wraps the text in a stream because parseScore reads from an input stream, so each test can give
// its score as one string.
kv::synth::Score parse(const std::string& text) {
    std::istringstream in(text);
    return kv::synth::parseScore(in);
}

// Pitches are equal-tempered from A4 at 440 Hz, so C4, nine semitones lower, is 440·2^(-9/12) ≈
// 261.626 Hz; every name in the bad list must throw rather than give a pitch.
TEST(Score, NoteNamesGiveEqualTemperedPitches) {
    const struct {
        const char* name;
        double hertz;
    } notes[] = {{"A4", 440}, {"C4", 261.626}, {"F#3", 184.997}, {"Bb2", 116.541}, {"D1", 36.708}};
    for (const auto& note : notes)
        EXPECT_NEAR(kv::synth::noteFrequency(note.name), note.hertz, 0.01) << note.name;
    for (const char* bad : {"H4", "A", "A9", "C#", "Cx4", "A44"})
        EXPECT_THROW(kv::synth::noteFrequency(bad), std::runtime_error) << bad;
}

// The '#' in F#4 belongs to the note, while the '#' standing alone before a word starts a comment,
// so the line gives one event with two pitches, the first F#4 at about 369.994 Hz.
TEST(Score, SharpInsideANoteIsNoCommentButAHashBeforeAWordIs) {
    const auto score = parse("tempo 60\n"
                             "# a whole-line comment\n"
                             "0 1 brass 0.5 F#4 A4   # chord F#4 A4\n");
    ASSERT_EQ(score.events.size(), 1u);
    EXPECT_EQ(score.events[0].pitches.size(), 2u);
    EXPECT_NEAR(score.events[0].pitches[0], 369.994, 0.01);
}

// Trace: tempo 120 makes a beat 0.5 s, so "length 8 b" is 4 s. The inner repeat places the note at
// beats 0.5 and 1.5, and the outer one copies both 4 beats later and 12 semitones up. That gives
// starts at 0.25, 0.75, 2.25 and 2.75 s, at 440 then 880 Hz, each lasting 0.5 s.
TEST(Score, RepeatsShiftByBeatsAndRiseBySemitonesAndNest) {
    const auto score = parse("tempo 120\nlength 8 b\n"
                             "repeat 2 every 4 rise 12\n"
                             "repeat 2 every 1\n"
                             "0.5 1 pluck 1 A4\n"
                             "end\n"
                             "end\n");
    EXPECT_DOUBLE_EQ(score.length, 4.0);
    ASSERT_EQ(score.events.size(), 4u);
    const double starts[] = {0.25, 0.75, 2.25, 2.75}; // seconds at two beats a second
    const double pitches[] = {440, 440, 880, 880};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(score.events[i].start, starts[i]);
        EXPECT_DOUBLE_EQ(score.events[i].duration, 0.5);
        EXPECT_NEAR(score.events[i].pitches[0], pitches[i], 1e-9);
        EXPECT_EQ(score.events[i].instrument, Instrument::Pluck);
    }
}

// Each text must throw, and the message must hold its line or, for a repeat left without "end",
// the word "repeat"; ADD_FAILURE fires only when parse returns.
TEST(Score, MistakesNameTheirLine) {
    const struct {
        const char* text;
        const char* line;
    } cases[] = {
        {"tempo 60\n0 1 trumpet 1 A4\n", "line 2"},
        {"0 1 brass 1 H4\n", "line 1"},
        {"0 1 brass 1 A4\ntempo 90\n", "line 2"},
        {"repeat 2 every 1\n0 1 bell 1 A4\n", "repeat"},
        {"end\n", "line 1"},
        {"length 3 minutes\n", "line 1"},
    };
    for (const auto& bad : cases) {
        try {
            parse(bad.text);
            ADD_FAILURE() << "accepted: " << bad.text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(bad.line), std::string::npos) << error.what();
        }
    }
}

// Sums the squared left samples between the two times in seconds, turning them into sample indexes
// by sampleRate; both times must lie inside the rendered sound.
double energy(const kv::synth::Stereo& sound, double from, double to) {
    double sum = 0;
    for (auto i = static_cast<std::size_t>(from * kv::synth::sampleRate);
         i < static_cast<std::size_t>(to * kv::synth::sampleRate); ++i)
        sum += sound.left[i] * sound.left[i];
    return sum;
}

// At tempo 60 a beat is a second, so the bass starts at 0.8 s and lasts 0.6 s, ending 0.4 s past
// the 1 s length. Looped, that tail must sound near the start. Rendered once with reverb 0,
// nothing may sound before 0.7 s. Either way the output is exactly one second of frames.
TEST(Score, ALoopWrapsANoteThatRunsPastItsEnd) {
    // A note held across the end of a loop must sound at its start, or the loop clicks and
    // drops out at every turn; a one-shot sound simply cuts it.
    const std::string notes = "tempo 60\nlength 1 s\nreverb 0\n0.8 0.6 bass 1 A2\n";
    const auto looped = kv::synth::renderScore(parse(notes + "loop\n"));
    const auto once = kv::synth::renderScore(parse(notes));
    EXPECT_GT(energy(looped, 0.05, 0.3), 0.1 * energy(looped, 0.85, 0.95));
    EXPECT_EQ(energy(once, 0.0, 0.7), 0.0);
    EXPECT_EQ(looped.frames(), static_cast<std::size_t>(kv::synth::sampleRate));
}

} // namespace
