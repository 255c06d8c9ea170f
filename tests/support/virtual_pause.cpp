// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual_pause.h"

#include <QCoreApplication>

namespace kv::test {

void VirtualPause::wait(double seconds) {
    pauses.push_back({seconds, false});
    running_.push_back(pauses.size() - 1);
    // Whatever was queued before the pause is handled during it, as in a real pause.
    QCoreApplication::processEvents();
    if (duringEachPause) duringEachPause();
    if (auto action = actions_.find(static_cast<int>(pauses.size())); action != actions_.end()) {
        action->second();
        QCoreApplication::processEvents();
    }
    running_.pop_back();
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
