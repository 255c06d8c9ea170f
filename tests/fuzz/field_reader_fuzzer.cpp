// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as length-prefixed fields. The first byte picks the key's length, the
// next bytes the key; reading stops at the end of the data or at a damaged length.
#include "data/field_cipher.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t keyLength = std::min<std::size_t>(bytes[0] % 32, bytes.size() - 1);
    const std::string_view key = bytes.substr(1, keyLength);
    kv::FieldReader reader(bytes.substr(1 + keyLength));
    try {
        for (int field = 0; field < 64 && !reader.atEnd(); ++field) {
            const std::string plain = reader.read2(key);
            // Whatever was read enciphers back to bytes of the same length.
            if (kv::shifr(plain, key).size() != plain.size()) std::abort();
        }
    } catch (const kv::DataError&) {
        // Refused as damaged: the reader's answer to bad input, and no fault.
    }
    return 0;
}
