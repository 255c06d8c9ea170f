// Unpacks arbitrary bytes as an archive into a scratch folder, which is removed again after
// every input (libFuzzer ends without running exit handlers). Anything written outside the
// target folder is a finding.
#include "archive/archive_reader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path scratch =
        fs::temp_directory_path() / ("kv-fuzz-archive-" + std::to_string(getpid()));
    const fs::path archive = scratch / "input.vah";
    const fs::path target = scratch / "target";
    fs::create_directories(target);
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    kv::archive::ArchiveReader reader;
    reader.ArchiveFile = archive;
    reader.FileSpec = {"*.*"};
    reader.ExtractDir = target;
    reader.Extract();

    // Only the archive and the target folder may exist side by side.
    for (const auto& entry : fs::directory_iterator(scratch)) {
        if (entry.path() != archive && entry.path() != target) std::abort();
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return 0;
}
