// SPDX-License-Identifier: GPL-3.0-or-later
// Processor time a pause costs: a 10-second delay on the real event loop, with the window
// system's events still handled, should leave the processor idle. Reports the processor
// time of the whole process against the wall-clock time as "cpu_percent_of_a_core".
#include "ui/pause_service.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

double processSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double wallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_TenSecondDelay(benchmark::State& state) {
    QWidget window; // a shown window, so that the pause has a window to keep alive
    window.resize(800, 600);
    window.show();
    kv::EventLoopPause pause;
    pause.setGameRunning(true);
    for (auto _ : state) {
        const double cpuBefore = processSeconds();
        const double wallBefore = wallSeconds();
        pause.delay(10);
        state.counters["cpu_percent_of_a_core"] =
            100.0 * (processSeconds() - cpuBefore) / (wallSeconds() - wallBefore);
    }
}
BENCHMARK(BM_TenSecondDelay)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
