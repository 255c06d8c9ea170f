// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A random source for tests that play whole games: every draw returns 0 unless the test has
// queued a value for draws of that bound ("the next doubt draw over 25 rows gives 19"). Draws
// are recorded with their bounds, so a test can see what was asked.

#include "data/random_source.h"

#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace kv::test {

class SteeredRandom final : public RandomSource {
public:
    // The next draw with bound n returns value; several values queue up in order.
    void next(int n, int value) { queued_[n].push_back(value); }

    int random(int n) override {
        int value = 0;
        if (auto it = queued_.find(n); it != queued_.end() && !it->second.empty()) {
            value = it->second.front();
            it->second.pop_front();
        }
        draws.emplace_back(n, value);
        return value;
    }
    void reseed() override { ++reseeds; }

    std::vector<std::pair<int, int>> draws; // (bound, value)
    int reseeds = 0;

private:
    std::map<int, std::deque<int>> queued_;
};

} // namespace kv::test
