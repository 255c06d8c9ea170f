// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/settings.h"

#include "data/file_io.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

namespace kv {
namespace {

constexpr std::string_view kBlanks = " \t";
// Only the start of a line can mean anything here; the rest of a longer line is ignored by the
// reader and the writer alike, so that reading takes bounded memory whatever the file holds.
constexpr std::size_t kMeaningfulLineBytes = 64 * 1024;
constexpr std::size_t kReadChunkBytes = 64 * 1024;

// Section and key names are ASCII; the file may spell them in any letter case.
bool sameName(std::string_view a, std::string_view b) {
    // Lowers only ASCII A..Z, so any other byte must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// Strips spaces and tabs only, not carriage returns; an all-blank view gives an empty one.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// An integer as the settings file may write it: decimal, or hexadecimal after "0x" or "$",
// each with an optional sign. Hexadecimal values cover all 32 bits.
std::optional<std::int32_t> parseSettingInteger(std::string_view text) {
    // The sign comes before the base prefix: "-$FF" reads as -255, while "$-FF" is rejected below.
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.starts_with('$')) {
        base = 16;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    // Rejects a prefix or sign with no digits, such as "$", and a second sign, such as "--5".
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    std::uint32_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // The digits must fill the rest: "12px" is rejected, not read as 12; more than 32 bits make
    // from_chars fail.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // Decimal must fit int32, with 2147483648 allowed only when negated; hexadecimal skips this,
    // so "$FFFFFFFF" reads as -1.
    if (base == 10 && magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
    // Negating in unsigned arithmetic wraps: 0u - 2147483648 has the bit pattern of INT32_MIN.
    const std::uint32_t value = negative ? 0u - magnitude : magnitude;
    return static_cast<std::int32_t>(value);
}

// One line of the file without its line end.
struct IniLine {
    std::string_view text;
    std::string_view end; // "\r\n", "\n" or nothing on the last line

    std::string_view meaningful() const { return text.substr(0, kMeaningfulLineBytes); }
    // A header is a line whose trimmed start is '['; the name runs to the first ']' or the line's
    // end and is trimmed: "[ Game ]x" gives "Game".
    std::optional<std::string_view> section() const {
        const std::string_view t = trim(meaningful());
        if (!t.starts_with('[')) return std::nullopt;
        const auto close = t.find(']');
        return trim(t.substr(1, close == std::string_view::npos ? t.npos : close - 1));
    }
    // Header lines never give a value. Otherwise the key is the trimmed text before the first '=',
    // matched in any case, and the value the trimmed rest: "width = 1024" gives "1024" for Width.
    std::optional<std::string_view> valueOf(std::string_view key) const {
        const std::string_view t = meaningful();
        const auto equals = t.find('=');
        if (equals == std::string_view::npos || section()) return std::nullopt;
        if (!sameName(trim(t.substr(0, equals)), key)) return std::nullopt;
        return trim(t.substr(equals + 1));
    }
};

// Each line feed ends a line, and a carriage return ending a line moves into its line end; a text
// ending in a line feed gives no empty last line, and empty text gives no lines.
std::vector<IniLine> splitLines(std::string_view text) {
    std::vector<IniLine> lines;
    while (!text.empty()) {
        const auto feed = text.find('\n');
        std::string_view line = text.substr(0, feed);
        text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
        std::string_view end = feed == std::string_view::npos ? "" : "\n";
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
            end = "\r\n";
        }
        lines.push_back({line, end});
    }
    return lines;
}

struct SettingKey {
    std::string_view section;
    std::string_view key;
};

// Every key the reader takes from the file.
constexpr SettingKey kReadKeys[] = {
    {"Screen", "FullScreen"},   {"Screen", "Width"},
    {"Screen", "Height"},       {"Screen", "Bits"},
    {"Colors", "TextAll"},      {"Colors", "TextEnter"},
    {"Colors", "TextActivate"}, {"Colors", "Button"},
    {"Colors", "ButtonEnter"},  {"Colors", "ButtonActivate"},
    {"Sound", "Sound"},         {"Game", "FontSize"},
    {"Game", "Scale"},          {"Game", "AutoScale"},
};
constexpr std::size_t kReadKeyCount = std::size(kReadKeys);

// The values of the read keys, taken from the lines of the file one at a time: for each key
// the first value in any section of its name. Only those values are kept.
class IniValues {
public:
    // A header replaces the current section; lines before the first header are ignored. A key is
    // taken only while its slot is empty, so with Width=900 then Width=1000, even in a repeated
    // section, Width reads 900.
    void addLine(std::string_view text) {
        const IniLine line{text, {}};
        if (const auto name = line.section()) {
            section_ = std::string(*name);
            return;
        }
        if (!section_) return;
        for (std::size_t i = 0; i < kReadKeyCount; ++i) {
            if (values_[i] || !sameName(*section_, kReadKeys[i].section)) continue;
            if (const auto value = line.valueOf(kReadKeys[i].key)) values_[i] = std::string(*value);
        }
    }

    // A missing key or a value that is no integer, such as "abc" or nothing, reads as fallback.
    std::int32_t integer(std::string_view section, std::string_view key,
                         std::int32_t fallback) const {
        const auto text = valueOf(section, key);
        const auto value = text ? parseSettingInteger(*text) : std::nullopt;
        return value.value_or(fallback);
    }
    // Any non-zero integer is true, "2" as well as "$FF"; "yes" falls back.
    bool boolean(std::string_view section, std::string_view key, bool fallback) const {
        return integer(section, key, fallback ? 1 : 0) != 0;
    }

private:
    // Matches kReadKeys by exact spelling; asking for a pair the table lacks throws
    // std::logic_error instead of reading a default.
    const std::optional<std::string>& valueOf(std::string_view section,
                                              std::string_view key) const {
        for (std::size_t i = 0; i < kReadKeyCount; ++i) {
            if (kReadKeys[i].section == section && kReadKeys[i].key == key) return values_[i];
        }
        throw std::logic_error("a setting the reader does not take");
    }

    std::optional<std::string> section_;
    std::array<std::optional<std::string>, kReadKeyCount> values_;
};

// Cuts text that arrives in pieces into lines without their line ends, each line cut to its
// meaningful start, and hands them to values.
class LineCutter {
public:
    explicit LineCutter(IniValues& values)
        : values_(values) {}

    // A piece may end inside a line, which then waits in line_ for later pieces: pieces "Wid" and
    // "th=9\nX" deliver "Width=9" and keep "X" waiting.
    void add(std::string_view piece) {
        for (;;) {
            const auto feed = piece.find('\n');
            const std::string_view part = piece.substr(0, feed);
            // At most kMeaningfulLineBytes are kept however many pieces a line spans, while
            // length_ counts every byte so endLine can tell a cut line from a whole one.
            if (line_.size() < kMeaningfulLineBytes)
                line_.append(part.substr(0, kMeaningfulLineBytes - line_.size()));
            length_ += part.size();
            if (feed == std::string_view::npos) return;
            endLine();
            piece.remove_prefix(feed + 1);
        }
    }
    // Sends a last line that has no line feed; after a final line feed length_ is 0 and nothing
    // more is sent.
    void finish() {
        if (length_ > 0) endLine();
    }

private:
    void endLine() {
        // Only a line kept whole still ends in its carriage return.
        if (length_ <= kMeaningfulLineBytes && line_.ends_with('\r')) line_.pop_back();
        values_.addLine(line_);
        line_.clear();
        length_ = 0;
    }

    IniValues& values_;
    std::string line_;
    std::size_t length_ = 0;
};

// Full-screen resolutions run from 800 x 600 to 1024 x 768; a value outside moves the pair to
// the nearer corner. Height is read after Width and replaces the height set there.
void readResolution(Settings& s, const IniValues& ini) {
    const auto setPair = [&s](std::int32_t width, std::int32_t height) {
        s.Width = width;
        s.Height = height;
    };
    // E.g. Width=1280, Height=700 clamps to 1024 x 768, then reads 1024 x 700; Width=900,
    // Height=500 ends at 800 x 600, with the width reset too.
    s.Width = ini.integer("Screen", "Width", 800);
    if (s.Width > 1024) setPair(1024, 768);
    if (s.Width < 800) setPair(800, 600);
    s.Height = ini.integer("Screen", "Height", 600);
    if (s.Height > 768) setPair(1024, 768);
    if (s.Height < 600) setPair(800, 600);
}

struct OwnedLine {
    std::string text;
    std::string end;
    IniLine view() const { return {text, end}; }
};

// The key is written as spelled in v.key and the value in decimal, so 255 is stored as "255" even
// where the file had "$FF"; the first header naming v.section in any case is the one used.
void storeValue(std::vector<OwnedLine>& lines, const SettingValue& v) {
    std::string keyLine = std::string(v.key) + "=" + std::to_string(v.value);
    const auto header = std::find_if(lines.begin(), lines.end(), [&v](const OwnedLine& line) {
        const auto name = line.view().section();
        return name && sameName(*name, v.section);
    });
    if (header == lines.end()) {
        // A last line without a line end gets CR LF so the new header starts a line of its own.
        if (!lines.empty() && lines.back().end.empty()) lines.back().end = "\r\n";
        lines.push_back({"[" + std::string(v.section) + "]", "\r\n"});
        lines.push_back({std::move(keyLine), "\r\n"});
        return;
    }
    // A new key goes after the section's last non-blank line.
    std::size_t last = static_cast<std::size_t>(header - lines.begin());
    // Scans up to the next header; the first line holding the key, in any case, is replaced whole
    // and keeps its line end.
    for (std::size_t i = last + 1; i < lines.size() && !lines[i].view().section(); ++i) {
        if (lines[i].view().valueOf(v.key)) {
            lines[i].text = std::move(keyLine);
            return;
        }
        // Blank lines are passed over, so trailing ones stay before the next header: in "[Game]",
        // "FontSize=0", "", "[Sound]" a new Scale goes right after FontSize=0.
        if (!trim(lines[i].text).empty()) last = i;
    }
    if (lines[last].end.empty()) lines[last].end = "\r\n";
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(last + 1),
                 {std::move(keyLine), "\r\n"});
}

} // namespace

// Holds every key of kReadKeys with the value of a default-constructed Settings, so reading this
// text gives Settings{}.
const std::string_view kDefaultSettingsFile = "[Screen]\r\n"
                                              "FullScreen=0\r\n"
                                              "Width=800\r\n"
                                              "Height=600\r\n"
                                              "Bits=16\r\n"
                                              "[Colors]\r\n"
                                              "TextAll=16777215\r\n"
                                              "TextEnter=16777215\r\n"
                                              "Text=1297659\r\n"
                                              "Button=0\r\n"
                                              "ButtonEnter=1297659\r\n"
                                              "ButtonActivate=1036175\r\n"
                                              "TextActivate=1297659\r\n"
                                              "[Sound]\r\n"
                                              "Sound=1\r\n"
                                              "[Game]\r\n"
                                              "FontSize=0\r\n"
                                              "AutoScale=1\r\n"
                                              "Scale=100\r\n";

namespace {

Settings settingsFrom(const IniValues& ini) {
    const Settings defaults;
    Settings s;
    s.FullScreen = ini.boolean("Screen", "FullScreen", defaults.FullScreen);
    s.Bits = ini.integer("Screen", "Bits", defaults.Bits);
    readResolution(s, ini);
    s.TextAll = ini.integer("Colors", "TextAll", defaults.TextAll);
    s.TextEnter = ini.integer("Colors", "TextEnter", defaults.TextEnter);
    s.TextActivate = ini.integer("Colors", "TextActivate", defaults.TextActivate);
    s.Button = ini.integer("Colors", "Button", defaults.Button);
    s.ButtonEnter = ini.integer("Colors", "ButtonEnter", defaults.ButtonEnter);
    s.ButtonActivate = ini.integer("Colors", "ButtonActivate", defaults.ButtonActivate);
    s.FontSize = ini.integer("Game", "FontSize", defaults.FontSize);
    s.Scale = ini.integer("Game", "Scale", defaults.Scale);
    // Scale=0 or -5 reads as 100, Scale=350 as 200, and Scale=150 stays 150.
    if (s.Scale <= 0) s.Scale = defaults.Scale;
    s.Scale = std::min(s.Scale, kLargestScale);
    s.AutoScale = ini.boolean("Game", "AutoScale", defaults.AutoScale);
    s.Sound = ini.boolean("Sound", "Sound", defaults.Sound);
    return s;
}

} // namespace

// Runs the whole text as one piece through the same LineCutter that loadoptions uses, so both read
// the same bytes alike.
Settings parseSettings(std::string_view iniText) {
    IniValues ini;
    LineCutter lines(ini);
    lines.add(iniText);
    lines.finish();
    return settingsFrom(ini);
}

Settings loadoptions(const std::filesystem::path& settingsFile) {
    // Binary mode passes carriage returns on to LineCutter, which strips them; a file that cannot
    // be opened gives the defaults.
    std::ifstream in(settingsFile, std::ios::binary);
    if (!in) return {};
    IniValues ini;
    LineCutter lines(ini);
    std::string chunk(kReadChunkBytes, '\0');
    // A short last read sets failbit but still reports its bytes in gcount, so that chunk is
    // handled; the next read brings nothing and ends the loop.
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0)
        lines.add(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
    // A read error drops whatever was parsed and gives the defaults; reaching the end of the file
    // alone is not one.
    if (in.bad()) return {};
    lines.finish();
    return settingsFrom(ini);
}

void writeDefaultSettingsIfMissing(const std::filesystem::path& settingsFile) {
    std::error_code ec;
    // A failed existence check sets ec and returns without writing, as an existing file does; the
    // result of the write is not checked.
    if (std::filesystem::exists(settingsFile, ec) || ec) return;
    replaceFileAtomically(settingsFile, kDefaultSettingsFile);
}

// The line views point into iniText and are copied before storeValue edits them. Values are stored
// in order, so a later value for the same key wins, and lines are rejoined with their own line
// ends.
std::string replaceSettingValues(std::string_view iniText, std::span<const SettingValue> values) {
    std::vector<OwnedLine> lines;
    for (const IniLine& line : splitLines(iniText))
        lines.push_back({std::string(line.text), std::string(line.end)});
    for (const SettingValue& value : values)
        storeValue(lines, value);
    std::string text;
    for (const OwnedLine& line : lines)
        text += line.text + line.end;
    return text;
}

// FontSize and AutoScale are not in this list, so storing it leaves their lines as they are.
std::vector<SettingValue> optionsScreenValues(const Settings& s) {
    return {
        {"Screen", "FullScreen", s.FullScreen ? 1 : 0},
        {"Screen", "Bits", s.Bits},
        {"Screen", "Width", s.Width},
        {"Screen", "Height", s.Height},
        {"Colors", "TextAll", s.TextAll},
        {"Colors", "TextEnter", s.TextEnter},
        {"Colors", "TextActivate", s.TextActivate},
        {"Colors", "Button", s.Button},
        {"Colors", "ButtonEnter", s.ButtonEnter},
        {"Colors", "ButtonActivate", s.ButtonActivate},
        {"Sound", "Sound", s.Sound ? 1 : 0},
        {"Game", "Scale", s.Scale},
    };
}

SettingsWrite writeSettingValues(const std::filesystem::path& settingsFile,
                                 std::span<const SettingValue> values) {
    std::error_code ec;
    // A missing path, a directory, a failed status check or a read-only file gives Skipped before
    // anything is read.
    if (!std::filesystem::is_regular_file(settingsFile, ec) || isReadOnly(settingsFile))
        return SettingsWrite::Skipped;
    const auto text = readFileBytes(settingsFile);
    // An existing file that cannot be read gives Failed and is not replaced.
    if (!text) return SettingsWrite::Failed;
    return replaceFileAtomically(settingsFile, replaceSettingValues(*text, values))
               ? SettingsWrite::Written
               : SettingsWrite::Failed;
}

} // namespace kv
