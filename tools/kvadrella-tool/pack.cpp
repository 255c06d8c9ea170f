// SPDX-License-Identifier: GPL-3.0-or-later
// kvadrella-tool pack: writes an archive that the game's archive reader unpacks.
#include "command.h"

#include "archive/archive_writer.h"
#include "data/text_encoding.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

namespace kv::tool {
namespace {
namespace fs = std::filesystem;

// Used both as the help text and as the message for arguments that do not parse.
constexpr std::string_view kUsage =
    "Usage: kvadrella-tool pack OUT.vah FILES_OR_DIR... [--method stored|deflate]\n"
    "Packs files into an archive that the game unpacks (its pictures, sounds and shop\n"
    "presents). A file is stored under its own name; a folder adds every file below it,\n"
    "named by its path inside that folder with \"\\\" between folders, in name order.\n"
    "Names must be writable in code page 866. Each member keeps its file's modification\n"
    "time and read-only state. The method defaults to deflate.\n";

struct Input {
    fs::path source;
    std::string name; // UTF-8, "\" between folders
};

struct Options {
    fs::path output;
    std::vector<fs::path> sources;
    archive::Method method = archive::Method::Deflate;
};

// The first non-option argument is the output and all later ones are sources; --method may appear
// anywhere, needs a value, and a later one replaces an earlier one.
std::optional<Options> parseArguments(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--method") {
            if (i + 1 == args.size()) return std::nullopt;
            const std::string& value = args[++i];
            if (value == "stored") {
                options.method = archive::Method::Stored;
            } else if (value == "deflate") {
                options.method = archive::Method::Deflate;
            } else {
                return std::nullopt;
            }
        } else if (options.output.empty()) {
            options.output = args[i];
        } else {
            options.sources.emplace_back(args[i]);
        }
    }
    // Returns nothing for a missing or unknown method value, or when the output or every source is
    // missing.
    if (options.output.empty() || options.sources.empty()) return std::nullopt;
    return options;
}

// Joins path parts with "\" whatever the host separator: a relative path img/menu/a.bmp becomes
// img\menu\a.bmp.
std::string storedForm(const fs::path& relative) {
    std::string name;
    for (const auto& part : relative) {
        if (!name.empty()) name += '\\';
        name += part.string();
    }
    return name;
}

// The files named by the arguments, folders expanded in name order.
std::vector<Input> collectInputs(const std::vector<fs::path>& sources) {
    std::vector<Input> inputs;
    for (const auto& source : sources) {
        // Anything that is not a folder, a path that does not exist included, is stored under its
        // bare file name; reading it later throws if it cannot be opened.
        if (!fs::is_directory(source)) {
            inputs.push_back({source, source.filename().string()});
            continue;
        }
        std::vector<Input> below;
        // The iterator's order is unspecified, hence the sort below; only regular files are taken.
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            if (entry.is_regular_file()) {
                below.push_back(
                    {entry.path(), storedForm(entry.path().lexically_relative(source))});
            }
        }
        // Sorted by stored name as bytes within each folder; the arguments themselves keep
        // command-line order.
        std::sort(below.begin(), below.end(),
                  [](const Input& a, const Input& b) { return a.name < b.name; });
        inputs.insert(inputs.end(), below.begin(), below.end());
    }
    return inputs;
}

std::vector<std::uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Throwing here is caught in runPack, which reports it and returns 1.
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Read-only means no write bit for owner, group or others; every member also carries the archive
// attribute.
std::uint16_t attributesOf(const fs::path& path) {
    constexpr auto write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const bool readOnly = (fs::status(path).permissions() & write) == fs::perms::none;
    return archive::kAttrArchive | (readOnly ? archive::kAttrReadOnly : 0);
}

std::uint32_t dosTimeOf(const fs::path& path) {
    const auto sys = std::chrono::file_clock::to_sys(fs::last_write_time(path));
    return archive::toDosTime(std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys)));
}

int runPack(const std::vector<std::string>& args) {
    const auto options = parseArguments(args);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        // Members are built in memory and the output is opened only after all of them succeeded,
        // so a failing input leaves an existing archive as it was.
        std::vector<std::uint8_t> archive;
        const auto inputs = collectInputs(options->sources);
        for (const auto& input : inputs) {
            const auto oemName = utf8ToCp866(input.name);
            // A name that cannot be written in code page 866, or is longer than 255 bytes once
            // converted, stops the whole run.
            if (!oemName || oemName->size() > 255) {
                throw std::runtime_error("name not storable in code page 866 (at most 255 "
                                         "bytes): " +
                                         input.name);
            }
            const auto data = readAll(input.source);
            // Each member's data must fit in 32 bits.
            if (data.size() > 0xFFFFFFFFu) throw std::runtime_error("too large: " + input.name);
            const auto member =
                archive::packMember(*oemName, data, options->method, dosTimeOf(input.source),
                                    attributesOf(input.source));
            archive.insert(archive.end(), member.begin(), member.end());
        }
        // trunc replaces any archive already at the output path.
        std::ofstream out(options->output, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(archive.data()),
                  static_cast<std::streamsize>(archive.size()));
        // A failed open or write shows up here, since write on a failed stream leaves flush
        // failing too.
        if (!out.flush()) throw std::runtime_error("cannot write " + options->output.string());
        std::cout << inputs.size() << " files packed into " << options->output.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kvadrella-tool pack: " << e.what() << "\n";
        return 1;
    }
}

} // namespace

Command packCommand() {
    return {"pack", "pack files into a game archive (.vah)", kUsage, runPack};
}

} // namespace kv::tool
