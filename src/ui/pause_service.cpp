// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pause_service.h"

#include <QEventLoop>
#include <QTimer>

#include <cmath>

namespace kv {

void PauseService::delay(double seconds) {
    // The skip flag is cleared on every path: a pending skip makes this call return at once and is
    // used up, and a pause that Space ended clears it on return.
    if (gameRunning_ && !skipPause_ && seconds > 0) wait(seconds);
    skipPause_ = false;
}

void PauseService::delaysnd(double seconds) {
    // With sound off delay is not called, so the skip flag survives.
    if (soundOn_()) delay(seconds);
}

void PauseService::setGameRunning(bool running) {
    gameRunning_ = running;
    // Each ended loop's wait returns as the nested calls unwind, innermost first.
    if (!running) endAll();
}

void PauseService::requestSkip() {
    skipPause_ = true;
    endInnermost();
}

void EventLoopPause::wait(double seconds) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // 1.5 seconds become a 1500 ms timer.
    timer.start(static_cast<int>(std::lround(seconds * 1000)));
    // The loop is pushed before exec and popped after it, so the back of loops_ is always the
    // innermost running pause; a pause started by a handler inside exec pushes above this one.
    loops_.push_back(&loop);
    loop.exec();
    loops_.pop_back();
}

void EventLoopPause::endInnermost() {
    if (!loops_.empty()) loops_.back()->quit();
}

void EventLoopPause::endAll() {
    for (QEventLoop* loop : loops_)
        loop->quit();
}

} // namespace kv
