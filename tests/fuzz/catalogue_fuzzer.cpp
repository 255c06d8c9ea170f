// Reads arbitrary bytes as a shop catalogue. A catalogue that reads must write back to one
// that reads the same.
#include "data/field_cipher.h"
#include "shop/catalogue.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const auto presents = kv::readCatalogue(bytes);
        if (presents.size() > kv::kMaxPresents) std::abort();
        if (kv::readCatalogue(kv::writeCatalogue(presents)) != presents) std::abort();
    } catch (const kv::DataError&) {
        // Refused as damaged: the reader's answer to bad input, and no fault.
    }
    return 0;
}
