// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The pause driver of the tests: every pause returns at once in virtual time, its requested
// length is recorded, and a test may act at the N-th pause (press Space, leave the screen,
// click a button) as if the player did it while the pause ran. PauseRecorder (see
// pause_recorder.h) reads the pauses of one sequence.
//
// Virtual time: a pause begins at now() and, when it runs out, moves now() to its end; a
// pause ended early (Space, gameRunning cleared) ends at the moment it was ended, which in
// virtual time is its beginning.

#include "ui/pause_service.h"

#include <functional>
#include <map>
#include <vector>

namespace kv::test {

class VirtualPause final : public PauseService {
public:
    struct Pause {
        double seconds;
        bool endedEarly; // by Space or by gameRunning cleared
        double startsAt; // virtual seconds
    };

    // Pauses that actually waited, in the order they began (pauses that returned at once
    // because gameRunning was false or a skip was pending are not listed).
    std::vector<Pause> pauses;

    // Runs `action` inside the n-th waiting pause (counted from 1).
    void at(int n, std::function<void()> action) { actions_[n] = std::move(action); }
    // Runs inside every waiting pause, before its own action (to watch the screen).
    std::function<void()> duringEachPause;

    double totalSeconds() const;
    // The virtual clock: seconds the pauses have waited so far.
    double now() const { return now_; }
    std::vector<double> lengths() const;

protected:
    void wait(double seconds) override;
    void endInnermost() override;
    void endAll() override;

private:
    std::map<int, std::function<void()>> actions_;
    std::vector<std::size_t> running_; // indexes into pauses
    double now_ = 0;
};

} // namespace kv::test
