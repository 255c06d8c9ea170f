// SPDX-License-Identifier: GPL-3.0-or-later
// Unpacking speed of each archive method against its reference, on the same data:
// deflate members against zlib's raw inflate of the same streams into memory, LZH members
// against the lhasa program unpacking the same data, run as a process into the same RAM
// folder. archive_bench.sh prepares the data folder and passes it as --data=DIR.
#include "archive/archive_format.h"
#include "archive/archive_reader.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <spawn.h>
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

// zlib inflating every member of the deflate archive into memory: no files, no CRC.
void ZlibInflate(benchmark::State& state) {
    struct Stream {
        std::vector<std::uint8_t> packed;
        std::vector<std::uint8_t> out;
    };
    std::vector<Stream> streams;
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
    std::uint64_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (auto& s : streams) {
            z_stream z{};
            inflateInit2(&z, -MAX_WBITS);
            z.next_in = s.packed.data();
            z.avail_in = static_cast<uInt>(s.packed.size());
            z.next_out = s.out.data();
            z.avail_out = static_cast<uInt>(s.out.size());
            if (inflate(&z, Z_FINISH) != Z_STREAM_END) state.SkipWithError("inflate failed");
            total += z.total_out;
            inflateEnd(&z);
        }
        benchmark::DoNotOptimize(streams.front().out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}

// The lhasa program unpacking the same data into the same RAM folder, run as a process.
void Lhasa(benchmark::State& state, const char* lzhName) {
    const fs::path target = kRamFolder / lzhName;
    const std::string lzh = (dataDir / lzhName).string();
    const std::string command = "xqfw=" + target.string();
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
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("lhasa failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(
        state.iterations() * unpackedSize(dataDir / (std::string(lzhName) + ".vah"))));
}

// Keeps the mean time of every benchmark so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            // With repetitions the median stands for the benchmark, else its only run.
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
            } else if (run.run_type == Run::RT_Iteration) {
                seconds.try_emplace(run.run_name.function_name, run.GetAdjustedRealTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

void printRatio(const RatioReporter& r, const std::string& ours, const std::string& reference,
                double goal) {
    const auto a = r.seconds.find(ours);
    const auto b = r.seconds.find(reference);
    if (a == r.seconds.end() || b == r.seconds.end()) return;
    const double ratio = b->second / a->second;
    std::cout << ours << " vs " << reference << ": " << ratio << " x its speed (goal >= " << goal
              << (ratio >= goal ? ", met)\n" : ", NOT met)\n");
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--data=")) {
            dataDir = std::string(arg.substr(7));
        } else {
            args.push_back(argv[i]);
        }
    }
    if (dataDir.empty()) {
        std::cerr << "usage: archive_bench --data=DIR [benchmark options]; see archive_bench.sh\n";
        return 2;
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());

    benchmark::RegisterBenchmark("Extract/stored", Extract, "stored.vah")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Extract/deflate", Extract, "deflate.vah")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("ZlibInflate", ZlibInflate)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Extract/lh5", Extract, "lh5.vah")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Lhasa/lh5", Lhasa, "lh5")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Extract/lh6", Extract, "lh6.vah")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Lhasa/lh6", Lhasa, "lh6")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::cout << "\n";
    printRatio(reporter, "Extract/deflate", "ZlibInflate", 0.9);
    printRatio(reporter, "Extract/lh5", "Lhasa/lh5", 1.0);
    printRatio(reporter, "Extract/lh6", "Lhasa/lh6", 1.0);
    std::error_code ec;
    fs::remove_all(kRamFolder, ec);
    return 0;
}
