// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/host_text.h"

#include "data/text_encoding.h"

#include <stdexcept>

namespace kv {

// Every fixed text of the game passes through here, so a character missing from the code page
// stops the program at the first use of that text instead of producing partial bytes.
std::string cp1251(std::string_view utf8) {
    auto bytes = utf8ToCp1251(utf8);
    if (!bytes) throw std::logic_error("fixed text outside Windows-1251: " + std::string(utf8));
    return *std::move(bytes);
}

namespace {

// The built-in slots are looked up before the caller's lookup, so a lookup cannot replace {BR} or
// {TITLE}.
std::optional<std::string> builtInSlot(std::string_view name) {
    if (name == "BR") return std::string("\r");
    if (name == "TITLE") return cp1251("\"Квадрелла\"");
    return std::nullopt;
}

} // namespace

// The pattern is walked from brace to brace. Plain text is converted, and slot values are appended
// as they are, so "A{BR}B" gives "A", character 13, "B". A '}' without a '{' before it stays
// ordinary text.
std::string fillSlots(std::string_view utf8Pattern, const SlotLookup& lookup) {
    std::string text;
    std::string_view rest = utf8Pattern;
    while (!rest.empty()) {
        const auto open = rest.find('{');
        // When no '{' is left, substr(0, npos) takes the whole rest, and the loop then ends.
        text += cp1251(rest.substr(0, open));
        if (open == std::string_view::npos) break;
        const auto close = rest.find('}', open);
        if (close == std::string_view::npos)
            throw std::logic_error("unclosed slot in: " + std::string(utf8Pattern));
        const auto name = rest.substr(open + 1, close - open - 1);
        auto value = builtInSlot(name);
        if (!value && lookup) value = lookup(name);
        if (!value) throw std::logic_error("unknown slot {" + std::string(name) + "}");
        text += *value;
        rest.remove_prefix(close + 1);
    }
    return text;
}

} // namespace kv
