#pragma once
// What the benchmark programs share: their --data=DIR argument, and the ratios they print.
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
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                seconds[name] = run.GetAdjustedRealTime();
                for (const auto& [key, counter] : run.counters)
                    counters[name][key] = counter.value;
            } else if (run.run_type == Run::RT_Iteration && !seconds.contains(name)) {
                seconds[name] = run.GetAdjustedRealTime();
                for (const auto& [key, counter] : run.counters)
                    counters[name][key] = counter.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> seconds; // in the benchmark's time unit
    std::map<std::string, std::map<std::string, double>> counters;

private:
    static std::string nameArgs(const Run& run) {
        return run.run_name.args.empty() ? std::string() : "/" + run.run_name.args;
    }
};

// Registers a benchmark timed in milliseconds of real time, which the ratios compare.
template <typename... Args>
benchmark::internal::Benchmark* registerTimed(const char* name, Args&&... args) {
    return benchmark::RegisterBenchmark(name, std::forward<Args>(args)...)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

// Runs every registered benchmark into reporter.
inline void runBenchmarks(MedianReporter& reporter) {
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::cout << "\n";
}

// One line per goal, the form bench/speed.sh collects: "what: ratio unit (goal >= g, met)".
inline void printGoal(const std::string& what, double ratio, const std::string& unit,
                      const char* relation, double goal) {
    const bool met = std::string(relation) == ">=" ? ratio >= goal : ratio <= goal;
    std::cout << what << ": " << ratio << unit << " (goal " << relation << " " << goal
              << (met ? ", met)\n" : ", NOT met)\n");
}
