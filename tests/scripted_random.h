// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <vector>

namespace kv {

// A random source that hands out the draws a test scripts, in order, and remembers the bound
// of every draw and how often it was reseeded. A draw outside its bound or past the end of the
// script fails the test.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom(std::initializer_list<int> draws)
        : draws_(draws) {}
    explicit ScriptedRandom(const std::vector<int>& draws)
        : draws_(draws.begin(), draws.end()) {}

    int random(int n) override {
        bounds_.push_back(n);
        if (draws_.empty()) {
            ADD_FAILURE() << "no scripted draw left for random(" << n << ")";
            return 0;
        }
        const int draw = draws_.front();
        draws_.pop_front();
        EXPECT_TRUE(draw >= 0 && draw < std::max(n, 1))
            << "scripted draw " << draw << " outside random(" << n << ")";
        return draw;
    }

    void reseed() override { ++reseeds_; }

    const std::vector<int>& bounds() const { return bounds_; }
    int reseeds() const { return reseeds_; }
    bool exhausted() const { return draws_.empty(); }

private:
    std::deque<int> draws_;
    std::vector<int> bounds_;
    int reseeds_ = 0;
};

} // namespace kv
