// SPDX-License-Identifier: GPL-3.0-or-later
// kvadrella-tool unpack: unpacks an archive exactly as the game does.
#include "command.h"

#include "archive/archive_reader.h"

#include <iostream>

namespace kv::tool {
namespace {

constexpr std::string_view kUsage =
    "Usage: kvadrella-tool unpack ARCHIVE DIR\n"
    "Unpacks every member of ARCHIVE into DIR the way the game does (folders created,\n"
    "existing files replaced) and prints how many members were unpacked. Exits with 1\n"
    "when none was.\n";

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
    return count > 0 ? 0 : 1;
}

} // namespace

Command unpackCommand() {
    return {"unpack", "unpack a game archive into a folder", kUsage, runUnpack};
}

} // namespace kv::tool
