// SPDX-License-Identifier: GPL-3.0-or-later
// Parses arbitrary bytes as a catalogue source of the tool. Presents that parse without a
// problem must build a catalogue that the shop reads back whole and unchanged.
#include "catalogue_source.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> problems;
    const std::vector<kv::PresentRecord> presents =
        kv::tool::parseCatalogueSource(text, "fuzz.txt", problems);
    if (!problems.empty()) return 0;
    const kv::Catalogue built = kv::readCatalogue(kv::writeCatalogue(presents));
    if (built.damage || built.presents != presents) std::abort();
    return 0;
}
