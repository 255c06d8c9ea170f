// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmark programs share: their --data=DIR argument, and the ratios they print.
#include "goal_line.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Takes --data=DIR (the folder the program's script prepared) out of the arguments and hands
// the rest to the benchmark library. Exits with the usage when it is missing.
inline std::filesystem::path initializeWithDataFolder(int argc, char** argv, const char* script) {
    std::filesystem::path data;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--data=")) {
            data = std::string(arg.substr(7));
        } else {
            args.push_back(argv[i]);
        }
    }
    if (data.empty()) {
        std::cerr << "usage: " << argv[0] << " --data=DIR [benchmark options]; see " << script
                  << "\n";
        std::exit(2);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    return data;
}

// Keeps what the benchmarks of one run measured, so that ratios can be printed at the end:
// each benchmark's median real time (with repetitions) or its only run's, and its counters.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.function_name + nameArgs(run);
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || (run.run_type == Run::RT_Iteration && !seconds.contains(name))) {
                seconds[name] = run.GetAdjustedRealTime();
                processorSeconds[name] = run.GetAdjustedCPUTime();
                for (const auto& [key, counter] : run.counters)
                    counters[name][key] = counter.value;
                // The processor time of the programs a benchmark runs, if it runs any.
                if (counters[name].contains("child_cpu_ms"))
                    processorSeconds[name] += counters[name]["child_cpu_ms"];
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // In the benchmark's time unit.
    std::map<std::string, double> seconds;
    std::map<std::string, double> processorSeconds; // on every processor, children included
    std::map<std::string, std::map<std::string, double>> counters;

private:
    static std::string nameArgs(const Run& run) {
        return run.run_name.args.empty() ? std::string() : "/" + run.run_name.args;
    }
};

// Registers a benchmark timed in milliseconds of real time, which the ratios compare; its
// processor time counts every thread of the process, not only the one that runs it.
template <typename... Args>
benchmark::internal::Benchmark* registerTimed(const char* name, Args&&... args) {
    return benchmark::RegisterBenchmark(name, std::forward<Args>(args)...)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

// Runs every registered benchmark into reporter.
inline void runBenchmarks(MedianReporter& reporter) {
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::cout << "\n";
}
