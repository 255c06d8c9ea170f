// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace kv::synth {

enum class Instrument {
    Brass,
    Strings,
    Bell,
    Pluck,
    Bass,
    Lead,
    Timpani,
    Cymbal,
    Swell,
    Click,
    Ring,
    Crowd,
    Pulse,
};

// One note or chord: all times in seconds, pitches in Hz (empty for unpitched instruments).
struct Event {
    double start = 0;
    double duration = 0;
    Instrument instrument = Instrument::Brass;
    double velocity = 1;
    std::vector<double> pitches;
};

// A parsed score. A looping score wraps every note and every echo round its end so that the
// file repeats without a seam.
struct Score {
    double length = 1; // seconds
    bool loop = false;
    double reverb = 0.2; // wet share
    double gain = 0.8;   // peak level of the finished sound
    std::vector<Event> events;
};

// Reads the score language:
//   tempo BPM                 beats per minute, before any note (default 120)
//   length N s | N b          length in seconds or beats
//   loop | reverb X | gain X
//   BEAT BEATS INSTRUMENT VELOCITY NOTE...   e.g. "4 2 brass 0.8 D4 F#4 A4" ("-": unpitched)
//   repeat COUNT every BEATS [rise SEMITONES] ... end   (nestable)
// Throws std::runtime_error with the line number on any mistake.
Score parseScore(std::istream& in);

double noteFrequency(const std::string& name); // "A4" = 440 Hz, "F#3", "Bb2"; throws if bad

} // namespace kv::synth
