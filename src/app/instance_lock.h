// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One copy of the game per user. Two copies would share the asset folder (the first to end
// deletes the other's pictures and sounds) and write the same player files, so a second start
// finds the first one's lock and ends without touching anything. The lock is the kernel's, on
// a file in the user's runtime folder: it goes with the process, so a copy that crashed or was
// killed leaves nothing stuck. The file itself stays; only the lock on it counts.

#include <QString>

namespace kv {

class InstanceLock {
public:
    enum class State {
        Held,        // this process is the user's one copy
        Busy,        // another copy holds the lock
        Unavailable, // no lock can be had here (see problem()); nothing tells about other copies
    };

    // Takes the lock on lockFile, creating the file when missing; an empty name gives
    // Unavailable. The lock is held until the object is destroyed or the process ends.
    explicit InstanceLock(const QString& lockFile);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    State state() const { return state_; }
    const QString& problem() const { return problem_; }

private:
    int descriptor_ = -1;
    State state_ = State::Unavailable;
    QString problem_;
};

// The game's lock file in the user's runtime folder ($XDG_RUNTIME_DIR, else the private folder
// the toolkit makes in the temporary folder); empty when there is no such folder.
QString userInstanceLockFile();

// What a second start tells (UTF-8).
inline constexpr const char* kAlreadyRunningText =
    "Квадрелла уже запущена. Одновременно может работать только одна копия игры.";

} // namespace kv
