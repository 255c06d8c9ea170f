// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up's question count and the game's draw (drawGameQuestions) on question bases of two sizes,
// made by kvadrella-tool compile: time per question, and the most heap they hold at once
// beyond what was in use when they began. question_base_bench.sh makes the bases: a folder
// per size, named by its question count, each holding data/<one base>.vbf; --data=DIR.
#include "bench_support.h"
#include "data/program_folder.h"
#include "data/question_base.h"
#include "data/random_source.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

namespace fs = std::filesystem;

namespace {

std::atomic<std::size_t> liveHeap{0};
std::atomic<std::size_t> peakHeap{0};

void* allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    const std::size_t live = liveHeap += malloc_usable_size(p);
    for (std::size_t peak = peakHeap; live > peak && !peakHeap.compare_exchange_weak(peak, live);) {
    }
    return p;
}

void release(void* p) {
    if (!p) return;
    liveHeap -= malloc_usable_size(p);
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace {

fs::path dataDir;
const int kSizes[] = {1000, 100000};

fs::path dataFolder(int questions) {
    return dataDir / std::to_string(questions) / "data";
}

// Runs work once per iteration and keeps the most heap any run held beyond its start.
template <typename Work>
void measure(benchmark::State& state, Work work) {
    std::size_t extra = 0;
    for (auto _ : state) {
        const std::size_t before = liveHeap;
        peakHeap = before;
        work();
        extra = std::max(extra, peakHeap - before);
    }
    state.counters["peak_heap_KiB"] = static_cast<double>(extra) / 1024;
}

void Count(benchmark::State& state) {
    const std::vector<kv::BaseFolder> folders{{dataFolder(static_cast<int>(state.range(0)))}};
    measure(state, [&] {
        const kv::QuestionBaseCount count = kv::countQuestionBases(folders);
        if (count.totalQuestions != state.range(0)) state.SkipWithError("wrong count");
    });
}

void Draw(benchmark::State& state) {
    const std::vector<kv::BaseFolder> folders{{dataFolder(static_cast<int>(state.range(0)))}};
    std::vector<kv::BaseFile> bases = kv::listQuestionBases(folders);
    kv::SystemRandom random;
    measure(state, [&] {
        const kv::DrawnGame game = kv::drawGameQuestions(bases, random);
        if (game.outcome != kv::DrawnGame::Outcome::Drawn) state.SkipWithError("no game drawn");
    });
}

// Per question, the large base against the small one; the heap, large against small.
void printGoals(MedianReporter& r, const std::string& name) {
    const std::string small = name + "/" + std::to_string(kSizes[0]);
    const std::string large = name + "/" + std::to_string(kSizes[1]);
    if (!r.seconds.contains(small) || !r.seconds.contains(large)) return;
    const double perQuestion = (r.seconds[large] / kSizes[1]) / (r.seconds[small] / kSizes[0]);
    std::cout << name << " of " << kSizes[1] << " questions: " << r.seconds[large]
              << " ms (processor " << r.processorSeconds[large] << " ms)\n";
    printGoal(name + ": time per question, " + std::to_string(kSizes[1]) + " vs " +
                  std::to_string(kSizes[0]) + " questions",
              perQuestion, " x", "<=", 1.0);
    printGoal(name + ": peak heap, " + std::to_string(kSizes[1]) + " vs " +
                  std::to_string(kSizes[0]) + " questions (" +
                  std::to_string(static_cast<int>(r.counters[large]["peak_heap_KiB"])) + " KiB)",
              r.counters[large]["peak_heap_KiB"] / r.counters[small]["peak_heap_KiB"], " x",
              "<=", 1.1);
}

} // namespace

int main(int argc, char** argv) {
    dataDir = initializeWithDataFolder(argc, argv, "question_base_bench.sh");
    for (const int size : kSizes) {
        registerTimed("Count", Count)->Arg(size);
        registerTimed("Draw", Draw)->Arg(size);
    }
    MedianReporter reporter;
    runBenchmarks(reporter);
    printGoals(reporter, "Count");
    printGoals(reporter, "Draw");
    return 0;
}
