// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_pause.h"

#include <QCoreApplication>

#include <algorithm>

namespace kv::test {

void VirtualPause::wait(double seconds) {
    pauses.push_back({seconds, false, now_});
    // The pause is kept by index, not by reference, because an action may start nested pauses that
    // grow pauses and move its elements.
    const std::size_t index = pauses.size() - 1;
    // running_ is a stack of the pauses now waiting: endInnermost marks its top and endAll marks
    // every one.
    running_.push_back(index);
    // Whatever was queued before the pause is handled during it, as in a real pause.
    QCoreApplication::processEvents();
    if (duringEachPause) duringEachPause();
    // Actions are keyed by the number of pauses begun so far, nested ones included, so at(2, ...)
    // runs inside the second pause to begin.
    if (auto action = actions_.find(static_cast<int>(pauses.size())); action != actions_.end()) {
        action->second();
        QCoreApplication::processEvents();
    }
    running_.pop_back();
    const Pause& pause = pauses[index];
    // max keeps a nested pause that ran longer from moving the clock back. For example, an outer
    // 2-second pause at 0 containing a 5-second one leaves now at 5. A pause ended early leaves
    // the clock where it was.
    if (!pause.endedEarly) now_ = std::max(now_, pause.startsAt + pause.seconds);
}

void VirtualPause::endInnermost() {
    if (!running_.empty()) pauses[running_.back()].endedEarly = true;
}

void VirtualPause::endAll() {
    for (std::size_t index : running_)
        pauses[index].endedEarly = true;
}

double VirtualPause::totalSeconds() const {
    double total = 0;
    for (const Pause& pause : pauses)
        total += pause.seconds;
    return total;
}

std::vector<double> VirtualPause::lengths() const {
    std::vector<double> result;
    for (const Pause& pause : pauses)
        result.push_back(pause.seconds);
    return result;
}

} // namespace kv::test
