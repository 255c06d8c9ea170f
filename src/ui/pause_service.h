// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's pauses. Timed sequences (the game's reveals, the walkthrough, the exit) are
// straight-line code that pauses; during a pause every event is still handled, so a handler
// may run, and may itself pause, inside another pause.
//
// A pause ends when its time is up, when Space asked to skip it (`skipPause`: one request
// ends the innermost running pause, which clears the request), or when `gameRunning` is
// cleared (that ends every running pause). A pause requested while `gameRunning` is false or
// a skip is pending returns at once.
//
// The waiting itself is the subclass's: EventLoopPause runs a nested event loop ended by a
// timer, so the processor idles; tests use a driver that waits in virtual time.

#include <functional>
#include <vector>

class QEventLoop;

namespace kv {

class PauseService {
public:
    virtual ~PauseService() = default;

    // Pauses for `seconds` (fractions allowed).
    void delay(double seconds);
    // The same pause, but only while sound is on; with sound off it returns at once and
    // leaves a pending skip untouched. It waits for a jingle to end.
    void delaysnd(double seconds);

    bool gameRunning() const { return gameRunning_; }
    // Clearing the flag ends every running pause.
    void setGameRunning(bool running);

    bool skipPause() const { return skipPause_; }
    // Space: ends the running pause (or the next one, when none runs).
    void requestSkip();
    void clearSkip() { skipPause_ = false; }

    // Where delaysnd asks whether sound is on (the Sound setting).
    void setSoundOn(std::function<bool()> soundOn) { soundOn_ = std::move(soundOn); }

protected:
    // Waits up to `seconds`; returns early once endInnermost() or endAll() was called for it.
    virtual void wait(double seconds) = 0;
    virtual void endInnermost() = 0;
    virtual void endAll() = 0;

private:
    bool gameRunning_ = false;
    bool skipPause_ = false;
    std::function<bool()> soundOn_ = [] { return true; };
};

// The real pause: a nested event loop per pause, ended by a precise single-shot timer.
class EventLoopPause final : public PauseService {
public:
    int runningPauses() const { return static_cast<int>(loops_.size()); }

protected:
    void wait(double seconds) override;
    void endInnermost() override;
    void endAll() override;

private:
    std::vector<QEventLoop*> loops_;
};

} // namespace kv
