// SPDX-License-Identifier: GPL-3.0-or-later
// kvadrella-tool unpack: unpacks an archive exactly as the game does.
#include "command.h"
#include "tool_support.h"

#include "archive/archive_reader.h"

#include <iostream>

namespace kv::tool {
namespace {

constexpr std::string_view kUsage =
    "Usage: kvadrella-tool unpack ARCHIVE DIR\n"
    "Unpacks every member of ARCHIVE into DIR the way the game does (folders created,\n"
    "existing files replaced) and prints how many members were unpacked. Each member that\n"
    "failed is named on stderr with the reason (bad CRC, unknown method, ...), and so is an\n"
    "archive that cannot be opened or holds no member. Exits with 1 when none was unpacked.\n";

int runUnpack(const std::vector<std::string>& args) {
    // Exactly two arguments are required. Any other count prints the usage and returns 2, apart
    // from 1, which means nothing was unpacked.
    if (args.size() != 2) {
        std::cerr << kUsage;
        return 2;
    }
    archive::ArchiveReader reader;
    reader.ArchiveFile = args[0];
    reader.FileSpec = {"*.*"};
    reader.ExtractDir = args[1];
    const archive::ExtractReport report = reader.extractWithReport();
    // The count goes to stdout and the problems go to stderr, so a script can read the number even
    // when some members failed.
    std::cout << report.unpacked() << "\n";
    for (const std::string& problem : report.problems())
        failure("unpack", args[0] + ": " + problem);
    return report.unpacked() > 0 ? 0 : 1;
}

} // namespace

Command unpackCommand() {
    return {"unpack", "unpack a game archive into a folder", kUsage, runUnpack};
}

} // namespace kv::tool
