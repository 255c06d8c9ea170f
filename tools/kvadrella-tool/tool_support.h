// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "question_source.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kv::tool {

// A command's arguments split into positional ones and "--name value" options.
struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;

    std::optional<std::string> option(const std::string& name) const;
};

// Splits args; only the named options are accepted, each with a value. Prints the reason and
// returns nothing when the arguments do not fit (wrong option, count outside min..max).
std::optional<Arguments> parseArguments(std::string_view command,
                                        const std::vector<std::string>& args,
                                        std::initializer_list<std::string_view> optionNames,
                                        std::size_t minPositional, std::size_t maxPositional);

// Reports a failure of command on stderr; returns the exit status 1.
int failure(std::string_view command, std::string_view message);

// An unsigned number given on the command line, such as a seed.
std::optional<std::uint64_t> parseSeed(std::string_view text);

// Reads and parses the source files in order; every problem goes to problems.
QuestionSource loadSources(const std::vector<std::string>& files,
                           std::vector<std::string>& problems);

bool isBaseFileName(std::string_view name); // ends in ".vbf", ignoring case

} // namespace kv::tool
