// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/text_encoding.h"

#include <array>
#include <cstdint>

namespace kv {
namespace {

// The upper half (bytes 0x80..0xFF) of a single-byte code page; the lower half is ASCII.
using UpperHalf = std::array<char32_t, 128>;

// Windows-1251: 0xC0..0xFF are U+0410..U+044F in order. 0x98 has no character in the code
// page and is kept as the C1 code point U+0098.
constexpr UpperHalf kCp1251 = [] {
    // The initializer fills indexes 0x00..0x3F, that is bytes 0x80..0xBF; the rest start as zero
    // and are filled by the loop below.
    UpperHalf table = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
        0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
        0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
        0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
        0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
        0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
        0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
        0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
    };
    // Index i stands for byte 0x80 + i, so i = 0x40 is byte 0xC0.
    for (int i = 0x40; i < 0x80; ++i)
        table[i] = 0x0410 + (i - 0x40);
    return table;
}();

// The OEM (DOS) Cyrillic code page of archive member names: А..п at 0x80, box drawing at
// 0xB0, р..я at 0xE0, then Ё, ё and a few signs.
constexpr UpperHalf kCp866 = [] {
    // Filled in four runs that together cover all 128 indexes: 0x00..0x2F, 0x30..0x5F from
    // kBoxDrawing, 0x60..0x6F, and 0x70..0x7F from kTail.
    UpperHalf table = {};
    for (int i = 0; i < 0x30; ++i)
        table[i] = 0x0410 + i;
    constexpr char32_t kBoxDrawing[48] = {
        0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
        0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8
        0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
        0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8
        0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
        0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8
    };
    for (int i = 0; i < 48; ++i)
        table[0x30 + i] = kBoxDrawing[i];
    // Indexes 0x60..0x6F are bytes 0xE0..0xEF; their code points continue where index 0x2F
    // stopped, since 0x0410 + 0x2F is 0x043F.
    for (int i = 0; i < 0x10; ++i)
        table[0x60 + i] = 0x0440 + i;
    constexpr char32_t kTail[16] = {
        0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, // F0
        0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0, // F8
    };
    for (int i = 0; i < 16; ++i)
        table[0x70 + i] = kTail[i];
    return table;
}();

// Bytes below 0x80 map to themselves; the rest index the table at byte - 0x80.
char32_t codePointOf(unsigned char byte, const UpperHalf& upper) {
    return byte < 0x80 ? byte : upper[byte - 0x80];
}

// Linear search of the 128 entries, returning the first match; a code point the table lacks gives
// no byte, which fails the whole encoding.
std::optional<unsigned char> byteOf(char32_t cp, const UpperHalf& upper) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < upper.size(); ++i) {
        if (upper[i] == cp) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

// Writes one to three bytes; every code point in either table is below 0x10000, so no four-byte
// form is needed. E.g. U+0410 becomes 0xD0 0x90.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[pos], advancing pos; empty on malformed input.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos) {
    // pos must be below text.size(); both callers loop only while it is. pos stays advanced even
    // when the result is empty.
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is malformed.
    if (text.size() - pos < static_cast<std::size_t>(extra)) return std::nullopt;
    for (int i = 0; i < extra; ++i) {
        const auto cont = static_cast<unsigned char>(text[pos++]);
        if ((cont & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (cont & 0x3F);
    }
    // Rejects overlong forms, such as 0xC0 0x80 for U+0000, values past U+10FFFF and UTF-16
    // surrogates.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    return cp;
}

std::string decodeCodePage(std::string_view bytes, const UpperHalf& upper) {
    std::string out;
    // Each upper-half byte takes two or three UTF-8 bytes, so twice the input size is a starting
    // guess, not a bound.
    out.reserve(bytes.size() * 2);
    for (const char c : bytes)
        appendUtf8(out, codePointOf(static_cast<unsigned char>(c), upper));
    return out;
}

// Stops at the first malformed sequence or unmapped character and gives no partial result.
std::optional<std::string> encodeCodePage(std::string_view utf8, const UpperHalf& upper) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const auto cp = nextCodePoint(utf8, pos);
        if (!cp) return std::nullopt;
        const auto byte = byteOf(*cp, upper);
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

} // namespace

std::string cp1251ToUtf8(std::string_view bytes) {
    return decodeCodePage(bytes, kCp1251);
}

std::optional<std::string> utf8ToCp1251(std::string_view utf8) {
    return encodeCodePage(utf8, kCp1251);
}

std::string cp866ToUtf8(std::string_view bytes) {
    return decodeCodePage(bytes, kCp866);
}

std::optional<std::string> utf8ToCp866(std::string_view utf8) {
    return encodeCodePage(utf8, kCp866);
}

// E.g. the bytes 0xD0 0x41: 0xD0 expects a continuation, 0x41 is not one, so U+00D0 is added and
// decoding resumes at 0x41, giving two characters.
std::u32string codePointsOf(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        const auto cp = nextCodePoint(utf8, pos);
        if (cp) {
            out += *cp;
        } else {
            out += static_cast<unsigned char>(utf8[start]);
            // Restarting one byte past the bad lead keeps a valid character that followed it
            // instead of losing it with the failed sequence.
            pos = start + 1;
        }
    }
    return out;
}

} // namespace kv
