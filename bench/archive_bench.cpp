// SPDX-License-Identifier: GPL-3.0-or-later
// Unpacking speed of each archive method against its reference, on the same data:
// deflate members against zlib's raw inflate of the same streams into memory, LZH members
// against the lhasa program unpacking the same data, run as a process into the same RAM
// folder. archive_bench.sh prepares the data folder and passes it as --data=DIR.
#include "archive/archive_format.h"
#include "archive/archive_reader.h"
#include "archive/inflate_decoder.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>

namespace fs = std::filesystem;
extern char** environ;

namespace {

fs::path dataDir;
const fs::path kRamFolder = "/dev/shm/kv-archive-bench";

std::vector<std::uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint64_t unpackedSize(const fs::path& archive) {
    std::uint64_t total = 0;
    const auto bytes = readAll(archive);
    for (std::size_t pos = 0; pos + kv::archive::kHeaderSize <= bytes.size();) {
        const auto header =
            *kv::archive::parseHeader(std::span<const std::uint8_t, kv::archive::kHeaderSize>(
                bytes.data() + pos, kv::archive::kHeaderSize));
        total += header.uncompressedSize;
        pos += kv::archive::kHeaderSize + header.nameLength + header.extraLength +
               header.compressedSize;
    }
    return total;
}

void Extract(benchmark::State& state, const char* archiveName) {
    const fs::path archive = dataDir / archiveName;
    const fs::path target = kRamFolder / archiveName;
    kv::archive::ArchiveReader reader;
    reader.ArchiveFile = archive;
    reader.FileSpec = {"*.*"};
    reader.ExtractDir = target;
    for (auto _ : state) {
        // Into an empty folder, as at start-up (the asset folder is emptied at exit).
        state.PauseTiming();
        fs::remove_all(target);
        state.ResumeTiming();
        if (reader.Extract() == 0) state.SkipWithError("nothing unpacked");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * unpackedSize(archive)));
}

struct DeflateStream {
    std::vector<std::uint8_t> packed;
    std::vector<std::uint8_t> out;
};

// Every member of the deflate archive, with room for its output.
std::vector<DeflateStream> deflateStreams() {
    std::vector<DeflateStream> streams;
    const auto bytes = readAll(dataDir / "deflate.vah");
    for (std::size_t pos = 0; pos + kv::archive::kHeaderSize <= bytes.size();) {
        const auto header =
            *kv::archive::parseHeader(std::span<const std::uint8_t, kv::archive::kHeaderSize>(
                bytes.data() + pos, kv::archive::kHeaderSize));
        const auto* data =
            bytes.data() + pos + kv::archive::kHeaderSize + header.nameLength + header.extraLength;
        streams.push_back({{data, data + header.compressedSize},
                           std::vector<std::uint8_t>(header.uncompressedSize)});
        pos = static_cast<std::size_t>(data - bytes.data()) + header.compressedSize;
    }
    return streams;
}

// Inflates every member of the deflate archive into memory with inflate(stream): no files,
// no CRC.
template <typename Inflate>
void InflateToMemory(benchmark::State& state, Inflate inflate) {
    auto streams = deflateStreams();
    std::uint64_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (auto& s : streams) {
            if (!inflate(s)) state.SkipWithError("inflate failed");
            total += s.out.size();
        }
        benchmark::DoNotOptimize(streams.front().out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}

// zlib's raw inflate: the reference.
void ZlibInflate(benchmark::State& state) {
    InflateToMemory(state, [](DeflateStream& s) {
        z_stream z{};
        inflateInit2(&z, -MAX_WBITS);
        z.next_in = s.packed.data();
        z.avail_in = static_cast<uInt>(s.packed.size());
        z.next_out = s.out.data();
        z.avail_out = static_cast<uInt>(s.out.size());
        const bool ended = inflate(&z, Z_FINISH) == Z_STREAM_END;
        inflateEnd(&z);
        return ended;
    });
}

// The reader's whole-member decoder alone, on one thread: what Extract/deflate spends beyond it
// goes to reading the archive, the CRC and creating the files (Extract/stored shows that part),
// less what its helper thread does meanwhile.
void WholeInflate(benchmark::State& state) {
    kv::archive::WholeInflater inflater;
    InflateToMemory(state,
                    [&inflater](DeflateStream& s) { return inflater.inflate(s.packed, s.out); });
}

// The lhasa program unpacking the same data into the same RAM folder, run as a process.
void Lhasa(benchmark::State& state, const char* lzhName) {
    const fs::path target = kRamFolder / lzhName;
    const std::string lzh = (dataDir / lzhName).string();
    const std::string command = "xqfw=" + target.string();
    double childMilliseconds = 0;
    for (auto _ : state) {
        state.PauseTiming(); // an empty folder, as for Extract
        fs::remove_all(target);
        fs::create_directories(target);
        state.ResumeTiming();
        const char* argv[] = {"lhasa", command.c_str(), lzh.c_str(), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, "lhasa", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot run lhasa");
            break;
        }
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("lhasa failed");
        for (const timeval& t : {usage.ru_utime, usage.ru_stime})
            childMilliseconds += static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3;
    }
    state.counters["child_cpu_ms"] =
        benchmark::Counter(childMilliseconds, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<std::int64_t>(
        state.iterations() * unpackedSize(dataDir / (std::string(lzhName) + ".vah"))));
}

// Speed ratios by real time (the goal) and, steadier on a busy machine, by processor time.
void printRatio(MedianReporter& r, const std::string& ours, const std::string& reference,
                double goal) {
    if (!r.seconds.contains(ours) || !r.seconds.contains(reference)) return;
    std::ostringstream processor;
    processor << "; by processor time " << r.processorSeconds[reference] / r.processorSeconds[ours]
              << " x";
    printGoal(ours + " vs " + reference, r.seconds[reference] / r.seconds[ours], " x its speed",
              ">=", goal, processor.str());
}

} // namespace

int main(int argc, char** argv) {
    dataDir = initializeWithDataFolder(argc, argv, "archive_bench.sh");

    registerTimed("Extract/stored", Extract, "stored.vah");
    registerTimed("Extract/deflate", Extract, "deflate.vah");
    registerTimed("ZlibInflate", ZlibInflate);
    registerTimed("WholeInflate", WholeInflate);
    registerTimed("Extract/lh5", Extract, "lh5.vah");
    registerTimed("Lhasa/lh5", Lhasa, "lh5");
    registerTimed("Extract/lh6", Extract, "lh6.vah");
    registerTimed("Lhasa/lh6", Lhasa, "lh6");

    MedianReporter reporter;
    runBenchmarks(reporter);
    printRatio(reporter, "Extract/deflate", "ZlibInflate", 1.5);
    if (reporter.seconds.contains("WholeInflate") && reporter.seconds.contains("ZlibInflate")) {
        std::cout << "WholeInflate vs ZlibInflate (the decoder alone: no archive read, no CRC, "
                     "no files): "
                  << reporter.seconds["ZlibInflate"] / reporter.seconds["WholeInflate"]
                  << " x its speed; by processor time "
                  << reporter.processorSeconds["ZlibInflate"] /
                         reporter.processorSeconds["WholeInflate"]
                  << " x\n";
    }
    printRatio(reporter, "Extract/lh5", "Lhasa/lh5", 3.0);
    printRatio(reporter, "Extract/lh6", "Lhasa/lh6", 3.0);
    std::error_code ec;
    fs::remove_all(kRamFolder, ec);
    return 0;
}
