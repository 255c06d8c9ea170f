// SPDX-License-Identifier: GPL-3.0-or-later
// Pauses: ended by their time, by Space (the innermost one), or by clearing gameRunning (all
// of them); events are handled while they wait.
#include "ui/pause_service.h"

#include "virtual_pause.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace kv {
namespace {

// Real pauses are measured only from below or against a far bound, so a slow machine cannot
// fail them.
constexpr double kLongPause = 60;

double secondsOf(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.elapsed() / 1000.0;
}

TEST(EventLoopPause, WaitsItsLengthWhileHandlingEvents) {
    EventLoopPause pause;
    pause.setGameRunning(true);
    bool handled = false;
    QTimer::singleShot(10, [&] { handled = true; });
    EXPECT_GE(secondsOf([&] { pause.delay(0.3); }), 0.29);
    EXPECT_TRUE(handled);
}

TEST(EventLoopPause, SpaceEndsTheRunningPauseAndTheNextRunsInFull) {
    EventLoopPause pause;
    pause.setGameRunning(true);
    QTimer::singleShot(20, [&] { pause.requestSkip(); });
    EXPECT_LT(secondsOf([&] { pause.delay(kLongPause); }), kLongPause / 2);
    EXPECT_FALSE(pause.skipPause());
    EXPECT_GE(secondsOf([&] { pause.delay(0.2); }), 0.19);
}

TEST(EventLoopPause, SpaceEndsOnlyTheInnermostOfNestedPauses) {
    EventLoopPause pause;
    pause.setGameRunning(true);
    int innerEnded = 0;
    // A handler pauses inside the outer pause; Space ends the inner one, the outer one then
    // runs to its own end.
    QTimer::singleShot(10, [&] {
        QTimer::singleShot(10, [&] { pause.requestSkip(); });
        pause.delay(kLongPause);
        ++innerEnded;
    });
    EXPECT_GE(secondsOf([&] { pause.delay(0.3); }), 0.29);
    EXPECT_EQ(innerEnded, 1);
}

TEST(EventLoopPause, ClearingGameRunningEndsEveryRunningPause) {
    EventLoopPause pause;
    pause.setGameRunning(true);
    int depthWhenCleared = 0;
    QTimer::singleShot(10, [&] {
        QTimer::singleShot(10, [&] {
            depthWhenCleared = pause.runningPauses();
            pause.setGameRunning(false);
        });
        pause.delay(kLongPause);
    });
    EXPECT_LT(secondsOf([&] { pause.delay(kLongPause); }), kLongPause / 2);
    EXPECT_EQ(depthWhenCleared, 2);
    EXPECT_EQ(pause.runningPauses(), 0);
}

TEST(PauseRules, WhenAPauseReturnsAtOnce) {
    // delay returns at once without gameRunning or with a pending skip (and clears the skip);
    // delaysnd returns at once with sound off and leaves a pending skip alone.
    struct Case {
        const char* name;
        bool gameRunning;
        bool skipPending;
        bool soundOn;
        bool viaDelaysnd;
        bool waits;
        bool skipAfter;
    };
    const Case cases[] = {
        {"plain pause", true, false, true, false, true, false},
        {"game not running", false, false, true, false, false, false},
        {"skip pending", true, true, true, false, false, false},
        {"delay ignores sound off", true, false, false, false, true, false},
        {"delaysnd with sound", true, false, true, true, true, false},
        {"delaysnd with sound off", true, false, false, true, false, false},
        {"delaysnd, sound off, skip kept", true, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        test::VirtualPause pause;
        pause.setGameRunning(c.gameRunning);
        pause.setSoundOn([&] { return c.soundOn; });
        if (c.skipPending) pause.requestSkip();
        c.viaDelaysnd ? pause.delaysnd(1.7) : pause.delay(1.7);
        EXPECT_EQ(pause.pauses.size(), c.waits ? 1u : 0u) << c.name;
        EXPECT_EQ(pause.skipPause(), c.skipAfter) << c.name;
    }
}

TEST(VirtualPause, RecordsLengthsAndActsAtTheNthPause) {
    test::VirtualPause pause;
    pause.setGameRunning(true);
    pause.at(2, [&] { pause.requestSkip(); });
    pause.delay(1);
    pause.delay(4);
    pause.delay(1.5);
    EXPECT_EQ(pause.lengths(), (std::vector<double>{1, 4, 1.5}));
    EXPECT_FALSE(pause.pauses[0].endedEarly);
    EXPECT_TRUE(pause.pauses[1].endedEarly);
    EXPECT_FALSE(pause.pauses[2].endedEarly);
}

} // namespace
} // namespace kv
