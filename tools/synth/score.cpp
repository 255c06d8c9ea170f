// SPDX-License-Identifier: GPL-3.0-or-later
#include "score.h"

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace kv::synth {

namespace {

// Instrument names are matched exactly, so case matters; note() rejects any word not listed here.
const std::map<std::string, Instrument> instruments = {
    {"brass", Instrument::Brass},     {"strings", Instrument::Strings},
    {"bell", Instrument::Bell},       {"pluck", Instrument::Pluck},
    {"bass", Instrument::Bass},       {"lead", Instrument::Lead},
    {"timpani", Instrument::Timpani}, {"cymbal", Instrument::Cymbal},
    {"swell", Instrument::Swell},     {"click", Instrument::Click},
    {"ring", Instrument::Ring},       {"crowd", Instrument::Crowd},
    {"pulse", Instrument::Pulse},
};

// An open repeat block: its lines are collected and expanded when "end" closes it.
struct Block {
    // Number of copies closeRepeat appends; zero or a negative count adds none.
    int count = 1;
    // Beat offset between copies: copy i starts i * everyBeats later.
    double everyBeats = 0;
    // Copy i is transposed by i * riseSemitones, so a rise of 12 puts the second copy an octave
    // up.
    double riseSemitones = 0;
    std::vector<Event> events; // start in beats, pitches as given
};

// A comment starts with "#" at the beginning of a word; inside a note name ("F#4") it is a sharp.
void stripComment(std::string& line) {
    // "C#4 # hold" keeps the sharp at index 1, because 'C' precedes it, and cuts from index 4,
    // because a space precedes it.
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            line.erase(i);
            return;
        }
    }
}

class Parser {
public:
    // Block 0 is the outermost level that every expanded repeat ends up in; each new line adds to
    // whichever block is innermost.
    Score run(std::istream& in) {
        blocks_.push_back({});
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo_;
            stripComment(line);
            std::istringstream words(line);
            std::string first;
            if (words >> first) statement(first, words);
        }
        if (blocks_.size() != 1) fail("\"repeat\" without \"end\"");
        // Starts stay in beats until here so that repeat offsets can be added in beats; at the
        // default 0.5 s per beat, beat 4 becomes 2 s.
        for (auto& event : blocks_.back().events) {
            event.start *= secondsPerBeat_;
            score_.events.push_back(event);
        }
        return score_;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("line " + std::to_string(lineNo_) + ": " + what);
    }

    double number(std::istream& words) {
        double value = 0;
        if (!(words >> value)) fail("number expected");
        return value;
    }

    void statement(const std::string& first, std::istringstream& words) {
        if (first == "tempo") {
            // Notes are kept in beats until the end, so the tempo is one for the whole score.
            if (!blocks_.back().events.empty() || blocks_.size() > 1) fail("tempo after notes");
            // 60 / BPM, e.g. tempo 90 gives about 0.667 s per beat.
            secondsPerBeat_ = 60 / number(words);
        } else if (first == "length") {
            const double value = number(words);
            std::string unit;
            words >> unit;
            if (unit != "s" && unit != "b") fail("length unit must be s or b");
            // Beats are converted with the tempo in force at this line.
            score_.length = unit == "s" ? value : value * secondsPerBeat_;
        } else if (first == "loop") {
            score_.loop = true;
        } else if (first == "reverb") {
            score_.reverb = number(words);
        } else if (first == "gain") {
            score_.gain = number(words);
        } else if (first == "repeat") {
            openRepeat(words);
        } else if (first == "end") {
            closeRepeat();
        } else {
            // Rewinds so that the first word, already read as `first`, is read again as the start
            // beat.
            words.seekg(0);
            note(words);
        }
    }

    void openRepeat(std::istringstream& words) {
        Block block;
        std::string every;
        // A fractional count is truncated toward zero.
        block.count = static_cast<int>(number(words));
        if (!(words >> every) || every != "every") fail("\"repeat N every BEATS\" expected");
        block.everyBeats = number(words);
        std::string rise;
        // The rise clause is optional; without it every copy keeps the pitches as written.
        if (words >> rise) {
            if (rise != "rise") fail("\"rise SEMITONES\" expected");
            block.riseSemitones = number(words);
        }
        blocks_.push_back(block);
    }

    void closeRepeat() {
        if (blocks_.size() < 2) fail("\"end\" without \"repeat\"");
        // Copied before pop_back, which would destroy the block while its events are still needed.
        const Block block = blocks_.back();
        blocks_.pop_back();
        for (int i = 0; i < block.count; ++i) {
            // For rise 2 and i = 3, factor = 2^(6/12) ≈ 1.414. A nested block expands into its
            // parent, which can shift and transpose the result again.
            const double factor = std::pow(2.0, i * block.riseSemitones / 12);
            for (Event event : block.events) {
                event.start += i * block.everyBeats;
                for (auto& pitch : event.pitches)
                    pitch *= factor;
                blocks_.back().events.push_back(event);
            }
        }
    }

    void note(std::istringstream& words) {
        Event event;
        event.start = number(words);
        // Duration is converted at once because nothing shifts it later; only the start waits for
        // the end of run().
        event.duration = number(words) * secondsPerBeat_;
        std::string name;
        words >> name;
        const auto found = instruments.find(name);
        if (found == instruments.end()) fail("unknown instrument \"" + name + "\"");
        event.instrument = found->second;
        event.velocity = number(words);
        std::string pitch;
        while (words >> pitch) {
            // "-" adds no pitch, so an event made only of dashes is unpitched.
            if (pitch == "-") continue;
            try {
                event.pitches.push_back(noteFrequency(pitch));
            } catch (const std::exception& error) {
                // Rethrown through fail() so that the message gains the line number.
                fail(error.what());
            }
        }
        blocks_.back().events.push_back(event);
    }

    Score score_;
    std::vector<Block> blocks_;
    // 0.5 s per beat is 120 BPM until a tempo line changes it.
    double secondsPerBeat_ = 0.5;
    int lineNo_ = 0;
};

} // namespace

Score parseScore(std::istream& in) {
    return Parser().run(in);
}

double noteFrequency(const std::string& name) {
    static const std::map<char, int> steps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                              {'G', 7}, {'A', 9}, {'B', 11}};
    const auto bad = [&] { return std::runtime_error("bad note \"" + name + "\""); };
    // The shortest valid name is a letter plus an octave digit.
    if (name.size() < 2 || !steps.contains(name[0])) throw bad();
    int semitone = steps.at(name[0]);
    std::size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    // The name must end in exactly one octave digit from 0 to 8.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') throw bad();
    // MIDI numbering puts C4 at 60: "A4" gives (4+1)*12+9 = 69 and 440 Hz; "Bb2" gives 3*12+10 =
    // 46, about 116.5 Hz.
    const int midi = (name[at] - '0' + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

} // namespace kv::synth
