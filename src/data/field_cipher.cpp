// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/field_cipher.h"

#include "data/decimal_text.h"

#include <cstdint>

namespace kv {
namespace {

void requireKey(std::string_view text, std::string_view key) {
    // An empty text needs no key, so it passes through as an empty result even with an empty key.
    if (!text.empty() && key.empty()) throw DataError("empty cipher key");
}

template <typename Step>
std::string walk(std::string_view text, std::string_view key, Step step) {
    requireKey(text, key);
    std::string result(text.size(), '\0');
    std::size_t j = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int value =
            step(static_cast<unsigned char>(text[i]), static_cast<unsigned char>(key[j]));
        result[i] = static_cast<char>(static_cast<unsigned char>(value & 0xFF));
        // The key repeats: after its last byte, ciphering continues from its first.
        j = (j + 1 < key.size()) ? j + 1 : 0;
    }
    return result;
}

} // namespace

std::string shifr(std::string_view text, std::string_view key) {
    return walk(text, key, [](int t, int k) {
        int s = t + k;
        // A sum above 255 wraps by 224 into the range from 32 up. t=200 with k=100 gives 300,
        // which becomes 76; code turns 76 back into 200, since 76-100 is below 32 and adding 224
        // gives 200.
        if (s > 255) s -= 224;
        return s;
    });
}

std::string code(std::string_view text, std::string_view key) {
    return walk(text, key, [](int t, int k) {
        int d = t - k;
        if (d < 32) d += 224;
        return d;
    });
}

FieldReader::FieldReader(std::string_view fileBytes)
    : data_(fileBytes.substr(0, fileBytes.find(kEndOfFileByte))) {}

long FieldReader::readInteger() {
    // Bytes up to 32, spaces and control characters, separate fields; a number token is taken as
    // at most 32 bytes.
    while (pos_ < data_.size() && static_cast<unsigned char>(data_[pos_]) <= 32)
        ++pos_;
    const std::size_t start = pos_;
    while (pos_ < data_.size() && pos_ - start < 32 &&
           static_cast<unsigned char>(data_[pos_]) > 32) {
        ++pos_;
    }
    if (start == pos_) { // end of file
        ranPastEnd_ = true;
        return 0;
    }
    const auto value = parseDecimal(std::string_view(data_).substr(start, pos_ - start));
    if (!value) throw DataError("field length is not an integer");
    return *value;
}

char FieldReader::readByte() {
    if (pos_ < data_.size()) return data_[pos_++];
    ranPastEnd_ = true;
    return kEndOfFileByte;
}

std::string FieldReader::read2(std::string_view key) {
    // The length is cast to 16 bits, so it is taken modulo 65536: -1 becomes 65535.
    const auto length = static_cast<std::uint16_t>(readInteger());
    readByte(); // the blank between length and body
    std::string body(length, '\0');
    for (char& c : body)
        c = readByte();
    return code(body, key);
}

void FieldWriter::write2(std::string_view key, std::string_view text) {
    bytes_ += ' ';
    // The length written is the byte count of the plain text, which ciphering keeps unchanged.
    bytes_ += std::to_string(text.size());
    bytes_ += ' ';
    bytes_ += shifr(text, key);
}

} // namespace kv
