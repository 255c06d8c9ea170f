// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/random_source.h"

#include <chrono>

namespace kv {

SystemRandom::SystemRandom() {
    reseed();
}

int SystemRandom::random(int n) {
    // A non-positive n returns 0 without advancing the engine; otherwise one uniform draw over
    // 0..n-1 is made.
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

void SystemRandom::reseed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint64_t>(ticks) ^ std::random_device{}());
}

int SeededRandom::random(int n) {
    // One engine output reduced modulo n, so the draws depend only on the seed and the calls made.
    return n <= 0 ? 0 : static_cast<int>(engine_() % static_cast<std::uint64_t>(n));
}

} // namespace kv
