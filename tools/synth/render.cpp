// SPDX-License-Identifier: GPL-3.0-or-later
// The instruments are small additive and FM voices evaluated sample by sample; every sound of
// the game is a mix of them plus one hall echo, so the whole game shares one timbre palette.
#include "render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kv::synth {

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// sin(2π·cycles) from a table: the instruments need hundreds of millions of sines.
double sine(double cycles) {
    // Built once, on the first call. The 4097th entry lets index+1 be read when index is 4095; it
    // holds sin(2π), about 0.
    static const auto table = [] {
        std::array<float, 4097> values{};
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<float>(std::sin(twoPi * static_cast<double>(i) / 4096));
        return values;
    }();
    // Only the fractional part of cycles is used, so negative inputs work as well. For example,
    // -0.25 becomes 0.75, which is position 3072.
    const double position = (cycles - std::floor(cycles)) * 4096;
    const auto index = static_cast<std::size_t>(position);
    const double frac = position - static_cast<double>(index);
    // Linear interpolation between the two neighbouring table entries.
    return table[index] + (table[index + 1] - table[index]) * frac;
}

// A 32-bit xorshift generator. OR-ing the seed with 1 keeps the state from being zero, since a
// zero state would stay zero forever.
class Noise {
public:
    explicit Noise(std::uint32_t seed)
        : state_(seed | 1) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto [-1, 1): state/2^31 runs from 0 up to just below 2.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    double between(double low, double high) { return low + (high - low) * (next() + 1) / 2; }

private:
    std::uint32_t state_;
};

// Attack, decay, sustain level and release; the release starts when the note is let go.
struct Envelope {
    // Times are in seconds and sustain is a level from 0 to 1. With {0.05, 0.3, 0.75, 0.3} at t
    // 0.2, held gives 1 - 0.25·(0.15/0.3) = 0.875. At release, at() starts from held(duration), so
    // a note let go during its attack fades from where it had got to.
    double attack, decay, sustain, release;

    double held(double t) const {
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1 - (1 - sustain) * (t - attack) / decay;
        return sustain;
    }
    double at(double t, double duration) const {
        if (t < duration) return held(t);
        return held(duration) * std::max(0.0, 1 - (t - duration) / release);
    }
};

// A two-pole band-pass (constant peak gain), used for the formants of the crowd.
class BandPass {
public:
    // A band-pass with constant 0 dB peak gain, normalised by a0. Its numerator is b0·(1 - z⁻²),
    // which is why operator() uses -b0 for the x2 tap.
    void tune(double centre, double q) {
        const double w = twoPi * centre / sampleRate, alpha = std::sin(w) / (2 * q);
        const double a0 = 1 + alpha;
        b0_ = alpha / a0;
        a1_ = -2 * std::cos(w) / a0;
        a2_ = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0_ * x - b0_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    double b0_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Writes one voice into the mix at a stereo position (-1 left .. 1 right).
class Writer {
public:
    // The start in seconds is rounded to the nearest frame; voice() writes from that frame on.
    Writer(Stereo& mix, double start, bool wrap)
        : mix_(mix)
        , wrap_(wrap) {
        first_ = static_cast<std::int64_t>(std::llround(start * sampleRate));
    }
    template <typename Voice>
    void voice(double seconds, double pan, Voice sample) {
        // Constant-power pan. Pan -1 gives an angle of 0 (left only), pan 0 gives π/4 (about 0.707
        // on each side) and pan 1 gives right only.
        const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * std::numbers::pi / 4;
        const double gainLeft = std::cos(angle), gainRight = std::sin(angle);
        const auto frames = static_cast<std::int64_t>(seconds * sampleRate);
        const auto size = static_cast<std::int64_t>(mix_.frames());
        for (std::int64_t i = 0; i < frames; ++i) {
            std::int64_t at = first_ + i;
            // When wrapping, frames past either end fold round modulo the mix length, so a loop's
            // tails come back in at its start. Otherwise writing stops at the end. Frames before 0
            // are skipped without calling sample, so a stateful voice starts advancing only at the
            // first frame it writes.
            if (wrap_)
                at = ((at % size) + size) % size;
            else if (at >= size)
                break;
            if (at < 0) continue;
            const double value = sample(static_cast<double>(i) / sampleRate);
            mix_.left[static_cast<std::size_t>(at)] += static_cast<float>(value * gainLeft);
            mix_.right[static_cast<std::size_t>(at)] += static_cast<float>(value * gainRight);
        }
    }

private:
    Stereo& mix_;
    bool wrap_;
    std::int64_t first_ = 0;
};

// Returns a frequency factor around 1: a 5.5 Hz wobble whose depth ramps in over the first 0.4 s.
double vibrato(double t, double depth) {
    return 1 + depth * std::min(1.0, t / 0.4) * sine(5.5 * t);
}

void brass(Writer& out, double f, double d, double v, double pan) {
    const Envelope env{0.05, 0.3, 0.75, 0.3};
    // Two copies, 0.15% flat and 0.15% sharp, panned 0.3 to either side, give a wider section
    // sound.
    for (const double detune : {0.9985, 1.0015}) {
        double phase = 0;
        out.voice(d + env.release, pan + (detune > 1 ? 0.3 : -0.3), [=](double t) mutable {
            const double e = env.at(t, d);
            // The phase is accumulated sample by sample because the frequency keeps changing with
            // the vibrato; f·t would not follow those changes.
            phase += f * detune * vibrato(t, 0.004) / sampleRate;
            // Brighter while louder: each harmonic falls off by a factor that opens with the
            // envelope.
            const double rolloff = std::exp(-(1.0 - 0.55 * e));
            double sum = 0, weight = 1;
            // At most ten harmonics, and none at or above 15 kHz.
            for (int k = 1; k <= 10 && k * f < 15000; ++k, weight *= rolloff)
                sum += sine(k * phase) / k * weight;
            return 0.25 * v * e * sum;
        });
    }
}

void strings(Writer& out, double f, double d, double v, double pan) {
    const Envelope env{0.35, 0.3, 0.9, 0.9};
    const double detunes[] = {0.994, 1.0, 1.006};
    std::array<double, 9> weights{};
    // Weights are computed once per note and captured by copy; index 0 is unused.
    for (int k = 1; k <= 8; ++k)
        weights[static_cast<std::size_t>(k)] = std::exp(-0.22 * k) / k;
    for (int i = 0; i < 3; ++i) {
        // The three voices start at phases 0, 0.31 and 0.62 and pan at -0.5, 0 and +0.5 from pan,
        // so they do not start in step.
        double phase = i * 0.31;
        out.voice(d + env.release, pan + (i - 1) * 0.5, [=](double t) mutable {
            phase += f * detunes[i] * vibrato(t, 0.003) / sampleRate;
            double sum = 0;
            for (int k = 1; k <= 8 && k * f < 14000; ++k)
                sum += sine(k * phase) * weights[static_cast<std::size_t>(k)];
            return 0.13 * v * env.at(t, d) * sum;
        });
    }
}

void bell(Writer& out, double f, double d, double v, double pan) {
    // A bell rings for at least 2.5 s, however short the note.
    const double ring = std::max(d, 2.5);
    out.voice(ring, pan, [=](double t) {
        const double index = 2.2 * std::exp(-3 * t);
        // FM tone with the modulator at 1.4·f and an index that decays from 2.2. The division by
        // twoPi is needed because sine() takes cycles, not radians.
        const double body = sine(f * t + index * sine(1.4 * f * t) / twoPi);
        const double shimmer = 0.25 * sine(2.76 * f * t) * std::exp(-5 * t);
        // A 50 ms ramp down to the end of the ring, so the voice is not cut off mid-wave.
        const double fade = std::min(1.0, (ring - t) / 0.05);
        return 0.3 * v * std::min(1.0, t / 0.002) * std::exp(-2.0 * t) * fade * (body + shimmer);
    });
}

void pluck(Writer& out, double f, double d, double v, double pan) {
    // The note rings 0.6 s past its duration, and the release at the end of the lambda ramps to
    // zero over exactly that time.
    const double length = d + 0.6;
    std::array<double, 9> weights{};
    for (int k = 1; k <= 8; ++k)
        weights[static_cast<std::size_t>(k)] = std::pow(k, -1.2);
    out.voice(length, pan, [=](double t) {
        // Higher harmonics die faster: harmonic k decays as exp(-t (1.5 + 1.2 k)).
        const double step = std::exp(-1.2 * t);
        // decay starts at exp(-2.7t), which is harmonic 1 in the comment's formula; each step
        // multiplies it by exp(-1.2t) for the next harmonic.
        double sum = 0, decay = std::exp(-1.5 * t) * step;
        for (int k = 1; k <= 8 && k * f < 15000; ++k, decay *= step)
            sum += sine(k * f * t) * weights[static_cast<std::size_t>(k)] * decay;
        const double release = t < d ? 1 : std::max(0.0, 1 - (t - d) / 0.6);
        return 0.3 * v * std::min(1.0, t / 0.003) * release * sum;
    });
}

void bass(Writer& out, double f, double d, double v, double pan) {
    const Envelope env{0.01, 0.3, 0.7, 0.2};
    // Panned at only a fifth of pan, staying near the centre. tanh rounds off the peaks of the
    // three-harmonic tone.
    out.voice(d + env.release, pan * 0.2, [=](double t) {
        const double tone = sine(f * t) + 0.35 * sine(2 * f * t) + 0.12 * sine(3 * f * t);
        return 0.45 * v * env.at(t, d) * std::tanh(1.3 * tone);
    });
}

void lead(Writer& out, double f, double d, double v, double pan) {
    const Envelope env{0.02, 0.1, 0.8, 0.2};
    double phase = 0;
    out.voice(d + env.release, pan, [=](double t) mutable {
        phase += f * vibrato(t, 0.005) / sampleRate;
        double sum = 0;
        // Odd harmonics only: 1, 3, 5, 7 and 9.
        for (int k = 1; k <= 9 && k * f < 15000; k += 2)
            sum += sine(k * phase) / k * std::exp(-0.15 * k);
        return 0.3 * v * env.at(t, d) * sum;
    });
}

void timpani(Writer& out, double f, double d, double v, double pan, Noise noise) {
    double phase = 0, smooth = 0;
    // The tone is heard for 1.5 s past its duration.
    out.voice(d + 1.5, pan * 0.3, [=](double t) mutable {
        // The pitch starts at 1.5·f and settles quickly onto f (exp(-40t)).
        phase += f * (1 + 0.5 * std::exp(-t * 40)) / sampleRate;
        // A one-pole low-pass of noise, used for the stick's thud in the first few tens of
        // milliseconds.
        smooth += 0.15 * (noise.next() - smooth);
        const double drum = (sine(phase) + 0.45 * sine(1.5 * phase)) * std::exp(-t * 2.5);
        return 0.6 * v * std::min(1.0, t / 0.002) * (drum + 0.6 * smooth * std::exp(-t * 30));
    });
}

// Bright noise: the difference of successive samples tilts white noise towards the treble.
void cymbal(Writer& out, double d, double v, double pan, Noise noise, bool swell) {
    double previous = 0;
    // A swell rises as (t/d)^2.5 over d and then dies within about 0.4 s. A hit starts at once and
    // rings 2 s past d.
    const double length = swell ? d + 0.4 : d + 2.0;
    out.voice(length, pan, [=](double t) mutable {
        const double white = noise.next(), bright = white - previous;
        previous = white;
        const double level = swell ? (t < d ? std::pow(t / d, 2.5) : std::exp(-(t - d) * 12))
                                   : std::min(1.0, t / 0.002) * std::exp(-t * 2.2);
        return 0.18 * v * level * bright;
    });
}

void click(Writer& out, double f, double v, double pan, Noise noise) {
    // The length is fixed at 0.07 s; the event's duration is not used.
    out.voice(0.07, pan, [=](double t) mutable {
        return 0.5 * v *
               (sine(f * t) * std::exp(-t * 90) + 0.3 * noise.next() * std::exp(-t * 500));
    });
}

// The telephone: two bells a little apart in pitch, hit twenty-two times a second by the
// clapper; every hit rings out until the next.
void ring(Writer& out, double f, double d, double v, double pan) {
    out.voice(d + 0.15, pan, [=](double t) {
        // Fraction of the current 1/22 s clapper period. The clapper factor jumps to 1 at each hit
        // and decays towards 0.35.
        const double sinceHit = 22 * t - std::floor(22 * t);
        const double clapper = 0.35 + 0.65 * std::exp(-6 * sinceHit);
        const double tone = sine(f * t) + 0.8 * sine(1.23 * f * t) + 0.3 * sine(2.64 * f * t) +
                            0.15 * sine(3.93 * f * t);
        // After letting go, the level falls as exp(-30(t-d)); at the voice's end, 0.15 s later,
        // that is about 0.011.
        const double level = t < d ? std::min(1.0, t / 0.01) : std::exp(-(t - d) * 30);
        return 0.25 * v * level * clapper * tone;
    });
}

// A murmuring hall: many voices, each a buzz through two formant filters that move from one
// vowel to the next at the pace of syllables.
void crowd(Writer& out, double d, double v, Noise noise) {
    static constexpr double vowels[][2] = {{730, 1090}, {270, 2290}, {300, 870},
                                           {530, 1840}, {570, 840},  {440, 1020}};
    const Envelope env{0.8, 0.1, 1.0, 1.0};
    for (int person = 0; person < 16; ++person) {
        // Pitch and pan come from the shared generator, so each of the 16 voices gets its own
        // values and its own seed for own.
        const double pitch = noise.between(100, 240), pan = noise.between(-0.9, 0.9);
        Noise own(static_cast<std::uint32_t>(noise.next() * 1e9));
        BandPass first, second;
        double phase = 0, syllableEnd = 0, syllableStart = 0, loudness = 0;
        out.voice(d + env.release, pan, [=](double t) mutable {
            // syllableEnd starts at 0, so the first sample opens a syllable. Each syllable lasts
            // 0.12 to 0.32 s, and truncating between(0, 5.99) picks a vowel index from 0 to 5.
            if (t >= syllableEnd) {
                syllableStart = t;
                syllableEnd = t + own.between(0.12, 0.32);
                const auto& vowel = vowels[static_cast<int>(own.between(0, 5.99))];
                first.tune(vowel[0] * own.between(0.9, 1.15), 6);
                second.tune(vowel[1] * own.between(0.9, 1.15), 8);
                // next() is spread over [-1, 1), so about 70% of syllables are voiced and the rest
                // are silent.
                loudness = own.next() > -0.4 ? own.between(0.4, 1.0) : 0; // pauses between words
            }
            phase += pitch * (1 + 0.03 * sine(3 * t + pan)) / sampleRate;
            const double buzz = 2 * (phase - std::floor(phase)) - 1 + 0.3 * own.next();
            // Half a sine cycle across the syllable: 0 at its start, 1 in its middle and 0 at its
            // end, so vowel changes do not click.
            const double window = sine(0.5 * (t - syllableStart) / (syllableEnd - syllableStart));
            return 0.12 * v * env.at(t, d) * loudness * window * (first(buzz) + 0.6 * second(buzz));
        });
    }
}

void pulse(Writer& out, double f, double v, double pan) {
    double phase = 0;
    out.voice(0.35, pan * 0.2, [=](double t) mutable {
        // The pitch starts an octave up and falls onto f within about a tenth of a second.
        phase += f * (1 + std::exp(-t * 25)) / sampleRate;
        return 0.8 * v * std::min(1.0, t / 0.002) * std::exp(-t * 9) * sine(phase);
    });
}

// A hall echo: eight damped combs and four all-passes per side, the sides slightly apart.
class Hall {
public:
    Hall() {
        // Lengths are in samples. The right side's lines are 23 samples longer, so the two sides'
        // echoes drift apart.
        static constexpr int combs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr int allPasses[] = {556, 441, 341, 225};
        for (int side = 0; side < 2; ++side) {
            for (const int length : combs)
                comb_[side].push_back(
                    {std::vector<float>(static_cast<std::size_t>(length + 23 * side))});
            for (const int length : allPasses)
                allPass_[side].push_back(
                    {std::vector<float>(static_cast<std::size_t>(length + 23 * side))});
        }
    }
    void process(float& left, float& right) {
        // Both sides get the same mono input, scaled down because the eight combs add up and feed
        // back.
        const float input = (left + right) * 0.015f;
        float* out[2] = {&left, &right};
        for (int side = 0; side < 2; ++side) {
            float sum = 0;
            for (auto& line : comb_[side]) {
                const float delayed = line.buffer[line.at];
                // A one-pole low-pass in each comb's feedback (keeping 0.2 of the previous value)
                // damps the highs on every round trip. The loop gain is 0.84.
                line.store = delayed * 0.8f + line.store * 0.2f;
                line.buffer[line.at] = input + line.store * 0.84f;
                line.at = (line.at + 1) % line.buffer.size();
                sum += delayed;
            }
            for (auto& line : allPass_[side]) {
                const float delayed = line.buffer[line.at];
                line.buffer[line.at] = sum + delayed * 0.5f;
                line.at = (line.at + 1) % line.buffer.size();
                // An all-pass with gain 0.5: it smears the comb output in time.
                sum = delayed - sum;
            }
            *out[side] = sum;
        }
    }

private:
    struct Line {
        std::vector<float> buffer;
        std::size_t at = 0;
        float store = 0;
    };
    std::vector<Line> comb_[2], allPass_[2];
};

void addHall(Stereo& mix, double wet, bool loop) {
    Hall hall;
    const std::size_t frames = mix.frames();
    // A loop runs the echo over two turns and keeps the second, so its tail wraps round.
    const std::size_t passes = loop ? 2 : 1;
    Stereo echo(frames);
    for (std::size_t pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            float left = mix.left[i], right = mix.right[i];
            hall.process(left, right);
            echo.left[i] = left;
            echo.right[i] = right;
        }
    }
    for (std::size_t i = 0; i < frames; ++i) {
        // The echo is scaled by 3 to make up for the 0.015 input gain, and the dry part is reduced
        // by wet.
        mix.left[i] = static_cast<float>(mix.left[i] * (1 - wet) + echo.left[i] * wet * 3);
        mix.right[i] = static_cast<float>(mix.right[i] * (1 - wet) + echo.right[i] * wet * 3);
    }
}

void finish(Stereo& mix, const Score& score) {
    // Starting at 1e-6 keeps a silent mix from dividing by zero. gain then scales the loudest
    // sample to score.gain.
    float peak = 1e-6f;
    for (std::size_t i = 0; i < mix.frames(); ++i)
        peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
    const double gain = score.gain / peak;
    // A one-shot sound fades out over its last moments, so that held chords and echoes end
    // softly instead of being cut off at the length the game waits for.
    const double fadeSeconds = score.loop ? 0 : std::min(0.5, 0.15 * score.length);
    const auto fade = static_cast<std::size_t>(fadeSeconds * sampleRate);
    for (std::size_t i = 0; i < mix.frames(); ++i) {
        const std::size_t left = mix.frames() - i;
        double level = gain;
        if (left <= fade)
            level *= 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(left) /
                                          static_cast<double>(fade + 1));
        mix.left[i] = static_cast<float>(mix.left[i] * level);
        mix.right[i] = static_cast<float>(mix.right[i] * level);
    }
}

} // namespace

void renderEvent(const Event& event, Stereo& mix, bool wrap) {
    Writer out(mix, event.start, wrap);
    const double d = event.duration, v = event.velocity;
    // The seed depends only on the event's start and duration, so rendering the same score twice
    // gives the same noise.
    Noise noise(static_cast<std::uint32_t>(event.start * 1000 + d * 10000 + 7));
    const std::size_t count = event.pitches.size();
    // Spreads a chord over ±0.3, while a single pitch stays centred. For three pitches this gives
    // -0.3, 0 and +0.3.
    auto panOf = [&](std::size_t i) { return count < 2 ? 0.0 : (i / (count - 1.0) - 0.5) * 0.6; };
    // Used by the two instruments below that have a default pitch: timpani falls back to 73.4 and
    // pulse to 55.
    auto firstPitch = [&](double fallback) { return count ? event.pitches.front() : fallback; };
    // These five sound once per event, whatever the number of pitches. All other instruments sound
    // once per pitch in the loop below.
    switch (event.instrument) {
    case Instrument::Cymbal:
        return cymbal(out, d, v, 0.3, noise, false);
    case Instrument::Swell:
        return cymbal(out, d, v, -0.2, noise, true);
    case Instrument::Crowd:
        return crowd(out, d, v, noise);
    case Instrument::Timpani:
        return timpani(out, firstPitch(73.4), d, v, 0, noise);
    case Instrument::Pulse:
        return pulse(out, firstPitch(55), v, 0);
    default:
        break;
    }
    for (std::size_t i = 0; i < count; ++i) {
        const double f = event.pitches[i], pan = panOf(i);
        switch (event.instrument) {
        case Instrument::Brass:
            brass(out, f, d, v, pan);
            break;
        case Instrument::Strings:
            strings(out, f, d, v, pan);
            break;
        case Instrument::Bell:
            bell(out, f, d, v, pan);
            break;
        case Instrument::Pluck:
            pluck(out, f, d, v, pan);
            break;
        case Instrument::Bass:
            bass(out, f, d, v, pan);
            break;
        case Instrument::Lead:
            lead(out, f, d, v, pan);
            break;
        case Instrument::Click:
            click(out, f, v, pan, noise);
            break;
        case Instrument::Ring:
            ring(out, f, d, v, pan);
            break;
        default:
            break;
        }
    }
}

Stereo renderScore(const Score& score) {
    // The mix length is the score's length rounded to whole frames; every event is clipped to it
    // or wrapped into it.
    Stereo mix(static_cast<std::size_t>(std::llround(score.length * sampleRate)));
    for (const auto& event : score.events)
        renderEvent(event, mix, score.loop);
    // The echo is added before finish(), so normalisation and the fade also cover the echo.
    if (score.reverb > 0) addHall(mix, score.reverb, score.loop);
    finish(mix, score);
    return mix;
}

} // namespace kv::synth
