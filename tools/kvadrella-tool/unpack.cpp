// kvadrella-tool unpack: unpacks an archive exactly as the game does.
#include "command.h"
#include "tool_support.h"

#include "archive/archive_reader.h"
#include "data/file_io.h"

#include <iostream>

namespace kv::tool {
namespace {

constexpr std::string_view kUsage =
    "Usage: kvadrella-tool unpack ARCHIVE DIR\n"
    "Unpacks every member of ARCHIVE into DIR the way the game does (folders created,\n"
    "existing files replaced) and prints how many members were unpacked. Exits with 1,\n"
    "saying why on stderr, when none was.\n";

int runUnpack(const std::vector<std::string>& args) {
    if (args.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    archive::ArchiveReader reader;
    reader.ArchiveFile = args[0];
    reader.FileSpec = {"*.*"};
    reader.ExtractDir = args[1];
    const int count = reader.Extract();
    std::cout << count << "\n";
    if (count > 0) return 0;
    if (const std::error_code error = fileReadError(reader.ArchiveFile))
        return failure("unpack", args[0] + ": " + error.message());
    return failure("unpack", args[0] +
                                 ": no member could be unpacked (not a game archive, or "
                                 "every member is damaged or could not be written to " +
                                 args[1] + ")");
}

} // namespace

Command unpackCommand() {
    return {"unpack", "unpack a game archive into a folder", kUsage, runUnpack};
}

} // namespace kv::tool
