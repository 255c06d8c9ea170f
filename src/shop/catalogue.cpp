// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/catalogue.h"

#include "data/decimal_text.h"
#include "data/field_cipher.h"
#include "data/file_io.h"

namespace kv {

namespace {

// Reads and writes the shop catalogue as a sequence of fields, each enciphered under PresentKey
// through FieldReader and FieldWriter: a count, then four fields per present. readCatalogue turns
// every failure into a DataError caught in one place. Reading therefore stops at the first bad
// field, and the Catalogue keeps the presents read before it together with the message.
// loadpresents adds the file read, and isOfferable is a separate check on one present's price and
// file name.
std::int32_t decimalField(const std::string& text, const char* what) {
    const auto value = parseDecimal(text);
    if (!value) throw DataError(std::string(what) + " is not a decimal number");
    return *value;
}

// The next present, or nothing when the file ends within it.
std::optional<PresentRecord> readPresent(FieldReader& fields) {
    PresentRecord present;
    present.Name = fields.read2(PresentKey);
    present.Description = fields.read2(PresentKey);
    const std::string price = fields.read2(PresentKey);
    present.File = fields.read2(PresentKey);
    // The price is parsed only after all four fields are read, so a file ending inside a present
    // reports the end rather than a bad price.
    if (fields.ranPastEnd()) return std::nullopt;
    present.Price = decimalField(price, "a price");
    return present;
}

} // namespace

Catalogue readCatalogue(std::string_view catalogueBytes) {
    Catalogue catalogue;
    FieldReader fields(catalogueBytes);
    try {
        const auto count =
            static_cast<std::uint16_t>(decimalField(fields.read2(PresentKey), "the present count"));
        for (std::size_t k = 0; k < count && k < kMaxPresents; ++k) {
            auto present = readPresent(fields);
            if (!present) throw DataError("the file ends within present " + std::to_string(k + 1));
            catalogue.presents.push_back(std::move(*present));
        }
    } catch (const DataError& e) {
        catalogue.damage = e.what();
    }
    return catalogue;
}

std::string writeCatalogue(const std::vector<PresentRecord>& presents) {
    FieldWriter out;
    // Writes the full count even beyond kMaxPresents; readCatalogue then reads only the first
    // twelve presents.
    out.write2(PresentKey, std::to_string(presents.size()));
    for (const PresentRecord& present : presents) {
        out.write2(PresentKey, present.Name);
        out.write2(PresentKey, present.Description);
        out.write2(PresentKey, std::to_string(present.Price));
        out.write2(PresentKey, present.File);
    }
    return out.bytes();
}

Catalogue loadpresents(const std::filesystem::path& catalogueFile) {
    const auto bytes = readFileBytes(catalogueFile);
    if (!bytes) return {{}, "the catalogue cannot be opened"};
    return readCatalogue(*bytes);
}

bool isOfferable(const PresentRecord& present) {
    return present.Price >= 0 && present.File.find_first_of("/\\") == std::string::npos &&
           present.File.find("..") == std::string::npos;
}

} // namespace kv
