// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace kv {

// The program's random draws. Random(n) gives 0 .. n-1, each equally likely, and 0 when n <= 0.
// Rules take a RandomSource& so that tests script the draws.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int random(int n) = 0;
    // Seeds anew from a high-resolution clock (the game does this before most draws).
    virtual void reseed() = 0;
};

// The generator the program uses.
class SystemRandom final : public RandomSource {
public:
    SystemRandom();
    int random(int n) override;
    void reseed() override;

private:
    std::mt19937_64 engine_;
};

// Draws from a generator seeded once and never reseeded, so that a seed repeats every draw
// (the tool's draw command, the program's --seed for reproducible screenshots).
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed)
        : engine_(seed) {}
    int random(int n) override;
    void reseed() override {}

private:
    std::mt19937_64 engine_;
};

} // namespace kv
