// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Records the pauses of one sequence in virtual time: made before the sequence starts, it
// lists every pause that waited since then, each with its start counted from that moment.
// A test compares them with the pauses the sequence should make.

#include "virtual_pause.h"

#include <vector>

namespace kv::test {

class PauseRecorder {
public:
    struct Entry {
        double at; // virtual seconds since the recorder was made
        double seconds;
        bool endedEarly;
    };

    explicit PauseRecorder(const VirtualPause& pause);

    std::vector<Entry> entries() const;
    // The lengths alone, in order.
    std::vector<double> lengths() const;

private:
    const VirtualPause& pause_;
    std::size_t first_;
    double startedAt_;
};

} // namespace kv::test
