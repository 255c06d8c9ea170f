// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"
#include "tool_support.h"

#include "data/file_io.h"

#include <iostream>
#include <random>

namespace kv::tool {
namespace {

// The key: --key, else the sources' key line, else one drawn from --seed or at random.
std::optional<std::string> chooseKey(const Arguments& args, const QuestionSource& source) {
    // An explicit --key must be non-empty printable ASCII 32..126; a bad one gives nullopt instead
    // of falling back to the sources' key.
    if (const auto key = args.option("--key")) {
        const bool printable = !key->empty() && std::all_of(key->begin(), key->end(), [](char c) {
            return c >= 32 && c < 127;
        });
        if (!printable) return std::nullopt;
        return *key;
    }
    // The sources' key is taken as given; parsing already limited it to printable ASCII.
    if (!source.base.key.empty()) return source.base.key;
    if (const auto seedText = args.option("--seed")) {
        const auto seed = parseSeed(*seedText);
        // A --seed that does not parse gives nullopt, reported by the caller as a bad key or seed.
        if (!seed) return std::nullopt;
        return generatedKey(*seed);
    }
    // Two 32-bit draws make a 64-bit seed: the first fills the high half, the second the low.
    return generatedKey((std::uint64_t{std::random_device{}()} << 32) | std::random_device{}());
}

int runCompile(const std::vector<std::string>& args) {
    // At least two positionals: the output file first, then one or more sources.
    const auto parsed = parseArguments("compile", args, {"--key", "--seed"}, 2, SIZE_MAX);
    if (!parsed) return 2;
    if (parsed->option("--key") && parsed->option("--seed"))
        return failure("compile", "give --key or --seed, not both");
    const std::string& out = parsed->positional[0];
    const std::vector<std::string> sources(parsed->positional.begin() + 1,
                                           parsed->positional.end());
    std::vector<std::string> problems;
    QuestionSource source = loadSources(sources, problems);
    // A bad key ends the run before any source problems are printed.
    const auto key = chooseKey(*parsed, source);
    if (!key) return failure("compile", "the key must be printable ASCII; the seed a number");
    source.base.key = *key;
    // The base checks run only when loading found no problem, since they replace the problem list.
    if (problems.empty()) {
        problems = checkQuestionBase(source.base, [&](int level, std::size_t index) {
            return source.origins[level - 1][index];
        });
    }
    for (const std::string& problem : problems)
        std::cerr << problem << "\n";
    // Nothing is written unless loading and every check passed.
    if (!problems.empty()) return failure("compile", out + " not written");
    std::string error;
    // The bytes come from writeQuestionBase over the base with the chosen key set.
    if (!replaceFileAtomically(out, writeQuestionBase(source.base), &error))
        return failure("compile", out + ": " + error);
    return 0;
}

} // namespace

Command compileCommand() {
    return {
        "compile",
        "compile question sources into a question base",
        "Usage: kvadrella-tool compile OUT.vbf SOURCE... [--key KEY | --seed N]\n"
        "Joins the UTF-8 question sources in the order given (their questions level by level)\n"
        "and writes the enciphered base OUT.vbf. The file key is KEY, else the sources' \"key:\"\n"
        "line, else a key drawn from seed N, else a random key (printable ASCII). The same\n"
        "sources and key always give the same bytes. Nothing is written when the sources have\n"
        "problems (as \"check\" reports them); the exit status is then 1.\n",
        runCompile,
    };
}

} // namespace kv::tool
