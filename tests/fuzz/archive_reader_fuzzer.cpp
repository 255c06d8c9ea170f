// SPDX-License-Identifier: GPL-3.0-or-later
// Unpacks arbitrary bytes as an archive into a scratch folder in the working folder (the
// build tree under ctest), removed again after every input. A run stopped by its time limit
// may end inside an input and leave one scratch folder behind. Anything written outside the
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
        fs::current_path() / ("archive-reader-scratch-" + std::to_string(getpid()));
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
    const kv::archive::ExtractReport report = reader.extractWithReport();
    // Every selected member is one of the archive's.
    if (report.members.size() > static_cast<std::size_t>(report.membersInArchive)) std::abort();

    // Only the archive and the target folder may exist side by side.
    for (const auto& entry : fs::directory_iterator(scratch)) {
        if (entry.path() != archive && entry.path() != target) std::abort();
    }
    std::error_code ec;
    fs::remove_all(scratch, ec);
    return 0;
}
