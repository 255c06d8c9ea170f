// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as length-prefixed fields. The first byte picks the key's length (low
// five bits) and the window of a second reader that streams the same bytes (high three bits),
// the next bytes the key; reading stops at the end of the data or at a damaged length. The
// streaming reader, which steps over every other field, must agree with the one in memory.
#include "data/field_cipher.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

namespace {

// Reads up to 64 fields (stepping over the odd ones when skipOdd), each value up to the first
// error, and whether a read ran past the end.
std::string transcript(kv::FieldReader& reader, std::string_view key, bool skipOdd) {
    std::string out;
    try {
        for (int field = 0; field < 64 && !reader.atEnd(); ++field) {
            if (field % 2 == 1 && skipOdd) {
                reader.skip2(key);
                out += "|";
                continue;
            }
            const std::string plain = reader.readEnciphered(key);
            // Whatever was read enciphers back to bytes of the same length.
            if (kv::encipher(plain, key).size() != plain.size()) std::abort();
            out += field % 2 == 1 ? "|" : "|" + plain;
        }
    } catch (const kv::DataError&) {
        out += "|error";
    }
    return out + (reader.ranPastEnd() ? "|past the end" : "");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t keyLength = std::min<std::size_t>(bytes[0] % 32, bytes.size() - 1);
    const std::size_t window = std::size_t{1} << (static_cast<unsigned char>(bytes[0]) >> 5);
    const std::string_view key = bytes.substr(1, keyLength);
    const std::string_view file = bytes.substr(1 + keyLength);

    kv::FieldReader memory(file);
    std::istringstream stream{std::string(file)};
    kv::FieldReader streamed(stream, window);
    if (transcript(memory, key, false) != transcript(streamed, key, true)) std::abort();
    return 0;
}
