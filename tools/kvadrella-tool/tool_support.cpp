// SPDX-License-Identifier: GPL-3.0-or-later
#include "tool_support.h"

#include "data/file_io.h"
#include "data/program_folder.h"

#include <algorithm>
#include <charconv>
#include <iostream>

namespace kv::tool {

std::optional<std::string> Arguments::option(const std::string& name) const {
    const auto it = options.find(name);
    if (it == options.end()) return std::nullopt;
    return it->second;
}

// Any argument starting with "--" is taken as an option, so a positional argument cannot begin
// with "--". The argument after an option is taken as its value as it stands, even when it starts
// with "--". If an option is given twice, the later value is kept.
std::optional<Arguments> parseArguments(std::string_view command,
                                        const std::vector<std::string>& args,
                                        std::initializer_list<std::string_view> optionNames,
                                        std::size_t minPositional, std::size_t maxPositional) {
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!arg.starts_with("--")) {
            parsed.positional.push_back(arg);
            continue;
        }
        if (std::find(optionNames.begin(), optionNames.end(), arg) == optionNames.end() ||
            i + 1 == args.size()) {
            failure(command, "unknown option or missing value: " + arg);
            return std::nullopt;
        }
        // The pre-increment consumes the value, so the loop resumes after it.
        parsed.options[arg] = args[++i];
    }
    const std::size_t n = parsed.positional.size();
    // The count is checked only after every argument has been split, so options may come before,
    // between or after positional arguments.
    if (n < minPositional || n > maxPositional) {
        failure(command, "wrong number of arguments; see --help");
        return std::nullopt;
    }
    return parsed;
}

int failure(std::string_view command, std::string_view message) {
    std::cerr << "kvadrella-tool " << command << ": " << message << "\n";
    return 1;
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For an unsigned target, from_chars rejects a sign and leading spaces. The end check rejects
    // trailing text such as "12x", and a value above the 64-bit range gives an error.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

QuestionSource loadSources(const std::vector<std::string>& files,
                           std::vector<std::string>& problems) {
    QuestionSource source;
    // An unreadable file is noted and skipped. The other files still parse into the same source in
    // the order given, so questions keep the files' order.
    for (const std::string& file : files) {
        const auto text = readFileBytes(file);
        if (!text) {
            problems.push_back(file + ": cannot be read");
            continue;
        }
        parseQuestionSource(*text, file, source, problems);
    }
    return source;
}

bool isBaseFileName(std::string_view name) {
    // Names shorter than four characters are rejected before substr would be asked for a suffix
    // longer than the name.
    return name.size() >= 4 && nameEqualsIgnoringCase(name.substr(name.size() - 4), ".vbf");
}

} // namespace kv::tool
