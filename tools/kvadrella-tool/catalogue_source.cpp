// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_source.h"

#include "data/decimal_text.h"
#include "data/text_encoding.h"

#include <algorithm>

namespace kv::tool {
namespace {

// One present being read, with the lines seen so far.
struct OpenPresent {
    // The present's fields filled so far; it is moved into the result by finish() whether or not
    // all three lines arrived.
    PresentRecord present;
    // The "file:line" of the present: line, so a missing line is reported where the present began
    // rather than where it ended.
    std::string where;
    // Each flag is set by the matching line, so a second line of the same kind can be reported and
    // finish() can report any kind that never came.
    bool price = false, file = false, description = false;
};

// Works on the bytes after conversion to Windows-1251, so a control character is judged by its
// one-byte code: below 32, 127 or 0x98.
bool holdsControl(std::string_view cp1251) {
    return std::any_of(cp1251.begin(), cp1251.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b < 32 || b == 127 || b == 0x98;
    });
}

// Accepts only a name with no folder part: not empty, not "." or "..", and with no "/" or "\".
bool isBareFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

} // namespace

std::vector<PresentRecord> parseCatalogueSource(std::string_view utf8Text,
                                                std::string_view fileName,
                                                std::vector<std::string>& problems) {
    std::vector<PresentRecord> presents;
    std::optional<OpenPresent> open;
    int number = 0;
    std::string where;
    const auto problem = [&](const std::string& at, std::string_view what) {
        problems.push_back(at + ": " + std::string(what));
    };
    // A present missing a line is still kept in the result, so the caller gets every present read
    // along with the problems.
    const auto finish = [&] {
        if (!open) return;
        if (!open->price || !open->file || !open->description)
            problem(open->where, "a present needs price:, file: and description: lines");
        presents.push_back(std::move(open->present));
        open.reset();
    };

    // Splits on '\n'; a last line without a newline is still read because remove_prefix then takes
    // the rest of the text.
    while (!utf8Text.empty()) {
        const auto feed = utf8Text.find('\n');
        std::string_view line = utf8Text.substr(0, feed);
        utf8Text.remove_prefix(feed == std::string_view::npos ? utf8Text.size() : feed + 1);
        where = std::string(fileName) + ":" + std::to_string(++number);
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Only a '#' in the first column makes a comment; "  # x" goes on to be parsed as a line.
        if (line.find_first_not_of(" \t") == std::string_view::npos || line.starts_with('#'))
            continue;
        // Without a colon the whole line is the name and the value is empty, so a lone "price"
        // counts as a price line with an empty value.
        const auto colon = line.find(':');
        const std::string_view name = line.substr(0, colon);
        std::string_view value = colon == line.npos ? "" : line.substr(colon + 1);
        // Only one blank after the colon is dropped; any further leading blanks stay in the value.
        if (value.starts_with(' ')) value.remove_prefix(1);
        const auto text = utf8ToCp1251(value);
        // A line whose value cannot be converted is skipped entirely: it is not marked as seen,
        // and a refused present: line opens no present.
        if (!text || holdsControl(*text)) {
            problem(where, "the text holds a control character or one Windows-1251 lacks");
            continue;
        }
        if (name == "present") {
            // A new present: line closes the previous present first.
            finish();
            open = OpenPresent{{*text, "", "", 0}, where};
            continue;
        }
        if (!open) {
            problem(where, "expected a \"present:\" line first");
            continue;
        }
        // Points at the flag for this line kind; a null pointer means the name is none of the
        // three.
        bool* seen = name == "price"         ? &open->price
                     : name == "file"        ? &open->file
                     : name == "description" ? &open->description
                                             : nullptr;
        if (!seen) {
            problem(where, "unknown line (expected present:, price:, file: or description:)");
            continue;
        }
        // A repeated line is reported but still applied, so its later value replaces the earlier
        // one.
        if (*seen) problem(where, "the line is given twice for this present");
        *seen = true;
        if (name == "description") open->present.Description = *text;
        if (name == "file") {
            if (!isBareFileName(*text)) problem(where, "the file must be a bare file name");
            open->present.File = *text;
        }
        if (name == "price") {
            const auto price = parseDecimal(*text);
            // A price that does not parse is reported and stored as 0.
            if (!price || *price < 0) problem(where, "the price must be a number of roubles");
            open->present.Price = price.value_or(0);
        }
    }
    // Closes the last present, which no later present: line closed.
    finish();
    // The count is checked after all lines, so every present is still parsed, checked and
    // returned.
    if (presents.size() > kMaxPresents)
        problems.push_back(std::string(fileName) + ": more than 12 presents");
    return presents;
}

} // namespace kv::tool
