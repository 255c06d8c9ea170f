// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"
#include "tool_support.h"

#include "data/field_cipher.h"
#include "data/file_io.h"

#include <iostream>

namespace kv::tool {
namespace {

int runDump(const std::vector<std::string>& args) {
    // Exactly one positional: the base file.
    const auto parsed = parseArguments("dump", args, {}, 1, 1);
    if (!parsed) return 2;
    const std::string& file = parsed->positional[0];
    const auto bytes = readFileBytes(file);
    if (!bytes) return failure("dump", file + ": cannot be read");
    // readQuestionBase throws DataError on a damaged base, and formatQuestionSource throws it for
    // a key or answer code the source format cannot hold; both go to failure().
    try {
        std::cout << formatQuestionSource(readQuestionBase(*bytes));
    } catch (const DataError& e) {
        return failure("dump", file + ": " + e.what());
    }
    return 0;
}

} // namespace

Command dumpCommand() {
    return {
        "dump",
        "write a question base back as source",
        "Usage: kvadrella-tool dump BASE.vbf\n"
        "Prints the base in the question source format (UTF-8), key included, so that compiling\n"
        "the output gives BASE.vbf again byte for byte. Comments of the original sources are not\n"
        "kept. Exit status 1 when the base is damaged or holds what the format cannot express.\n",
        runDump,
    };
}

} // namespace kv::tool
