// SPDX-License-Identifier: GPL-3.0-or-later
// Starts two programs alternately on the X display and measures, for each run, the time from
// launch to its first mapped window (and the processor time its threads used until then) and
// its peak memory (VmHWM) one second after that. Each run is ended (SIGTERM) and waited for
// before the next starts; one uncounted run of each comes first. Prints every run, the
// medians, and the ratios of the first program's medians to the second's against their goals.
//
// Usage: startup_probe ROUNDS NAME_A 'COMMAND A' NAME_B 'COMMAND B' [TIME_GOAL MEMORY_GOAL]
// Each command runs through /bin/sh -c 'exec COMMAND' (so 'env NAME=VALUE ... PROGRAM' sets
// variables); the process measured is the program itself.
#include "goal_line.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <time.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
    double firstWindowMs = 0;
    double processorMs = 0; // used by all its threads up to the first window
    double peakMemoryMiB = 0;
};

struct Program {
    std::string name;
    std::string command;
    std::vector<Run> runs;
};

// VmHWM of a process, in MiB; empty when it cannot be read.
std::optional<double> peakMemoryMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    return std::nullopt;
}

// The processor time a process has used so far, in ms: all its threads, also those that have
// ended (a thread's own figures under /proc/PID/task go with it).
double processorMs(pid_t pid) {
    clockid_t clock{};
    timespec used{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &used) != 0) return 0;
    return used.tv_sec * 1e3 + used.tv_nsec / 1e6;
}

// Waits for a top-level window to be mapped; false after the timeout.
bool waitForMap(Display* display, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) return true;
        }
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        poll(&fd, 1, 5);
    }
    return false;
}

std::optional<Run> measure(Display* display, const std::string& command) {
    // Events of earlier runs must not count for this one.
    XSync(display, False);
    while (XPending(display)) {
        XEvent stale;
        XNextEvent(display, &stale);
    }
    const std::string script = "exec " + command;
    const char* argv[] = {"sh", "-c", script.c_str(), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        return std::nullopt;
    std::optional<Run> run;
    if (waitForMap(display, std::chrono::seconds(60))) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const double processor = processorMs(pid);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        if (const auto memory = peakMemoryMiB(pid)) run = Run{ms, processor, *memory};
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double medianOf(const Program& p, double Run::*field) {
    std::vector<double> values;
    for (const Run& run : p.runs)
        values.push_back(run.*field);
    return median(values);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 8) {
        std::cerr << "usage: startup_probe ROUNDS NAME_A 'COMMAND A' NAME_B 'COMMAND B' "
                     "[TIME_GOAL MEMORY_GOAL]\n";
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    std::vector<Program> programs = {{argv[2], argv[3], {}}, {argv[4], argv[5], {}}};
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::cerr << "startup_probe: no X display\n";
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    // A run of each first, not counted: it warms the file cache and writes what a first start
    // writes (the game's option.ini).
    for (Program& p : programs)
        measure(display, p.command);
    for (int round = 1; round <= rounds; ++round) {
        for (Program& p : programs) {
            const auto run = measure(display, p.command);
            if (!run) {
                std::cerr << "startup_probe: " << p.name << " showed no window\n";
                return 1;
            }
            p.runs.push_back(*run);
            std::printf("round %d %-12s first window %7.1f ms (processor %6.1f ms)   VmHWM %6.1f "
                        "MiB\n",
                        round, p.name.c_str(), run->firstWindowMs, run->processorMs,
                        run->peakMemoryMiB);
            std::fflush(stdout);
        }
    }
    for (const Program& p : programs) {
        std::printf("%s: median first window %.1f ms (processor %.1f ms), median VmHWM %.1f MiB\n",
                    p.name.c_str(), medianOf(p, &Run::firstWindowMs),
                    medianOf(p, &Run::processorMs), medianOf(p, &Run::peakMemoryMiB));
    }
    if (argc == 8) {
        const std::string versus = programs[0].name + " vs " + programs[1].name;
        const auto ratio = [&](double Run::*field) {
            return medianOf(programs[0], field) / medianOf(programs[1], field);
        };
        printGoal("first window, " + versus, ratio(&Run::firstWindowMs), " x",
                  "<=", std::atof(argv[6]),
                  "; by processor time " + std::to_string(ratio(&Run::processorMs)) + " x");
        printGoal("VmHWM 1 s after it, " + versus, ratio(&Run::peakMemoryMiB), " x",
                  "<=", std::atof(argv[7]));
    }
    XCloseDisplay(display);
    return 0;
}
