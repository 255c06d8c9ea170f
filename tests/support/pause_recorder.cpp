// SPDX-License-Identifier: GPL-3.0-or-later
#include "pause_recorder.h"

namespace kv::test {

// The recorder holds a reference to the VirtualPause, so that object must outlive it. first_ is
// the number of pauses already listed when the recorder was made, and entries() skips them.
// startedAt_ is the virtual clock at that moment.
PauseRecorder::PauseRecorder(const VirtualPause& pause)
    : pause_(pause)
    , first_(pause.pauses.size())
    , startedAt_(pause.now()) {}

std::vector<PauseRecorder::Entry> PauseRecorder::entries() const {
    std::vector<Entry> result;
    // Starts at first_: if three pauses came before the recorder, the loop begins at index 3. at
    // is counted from the recorder's start, so a pause that began at virtual 12.5 with the
    // recorder made at 10 gives 2.5.
    for (std::size_t i = first_; i < pause_.pauses.size(); ++i) {
        const VirtualPause::Pause& pause = pause_.pauses[i];
        result.push_back({pause.startsAt - startedAt_, pause.seconds, pause.endedEarly});
    }
    return result;
}

std::vector<double> PauseRecorder::lengths() const {
    std::vector<double> result;
    for (const Entry& entry : entries())
        result.push_back(entry.seconds);
    return result;
}

} // namespace kv::test
