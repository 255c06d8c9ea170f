// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as a shop catalogue. Whatever presents it yields must write back to a
// whole catalogue that reads the same.
#include "shop/catalogue.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const kv::Catalogue catalogue = kv::readCatalogue(bytes);
    if (catalogue.presents.size() > kv::kMaxPresents) std::abort();
    // The presents read before any damage are whole presents.
    const kv::Catalogue again = kv::readCatalogue(kv::writeCatalogue(catalogue.presents));
    if (again.damage || again.presents != catalogue.presents) std::abort();
    return 0;
}
