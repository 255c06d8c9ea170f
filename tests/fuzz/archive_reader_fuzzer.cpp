// Unpacks arbitrary bytes as an archive into a scratch folder, which is emptied after every
// input. Anything written outside that folder is a finding.
#include "archive/archive_reader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path& scratch() {
    static const fs::path root = [] {
        const fs::path dir =
            fs::temp_directory_path() / ("kv-fuzz-archive-" + std::to_string(getpid()));
        fs::create_directories(dir / "target");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratch(), ec);
        });
        return dir;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path archive = scratch() / "input.vah";
    const fs::path target = scratch() / "target";
    {
        std::ofstream out(archive, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    kv::archive::ArchiveReader reader;
    reader.ArchiveFile = archive;
    reader.FileSpec = {"*.*"};
    reader.ExtractDir = target;
    reader.Extract();

    // Only the archive and the target folder may exist beside each other.
    for (const auto& entry : fs::directory_iterator(scratch())) {
        if (entry.path() != archive && entry.path() != target) std::abort();
    }
    std::error_code ec;
    fs::permissions(target, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& entry : fs::directory_iterator(target))
        fs::remove_all(entry.path(), ec);
    return 0;
}
