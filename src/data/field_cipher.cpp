// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/field_cipher.h"

#include "data/decimal_text.h"

#include <algorithm>
#include <cstdint>

namespace kv {
namespace {

void requireKey(std::string_view text, std::string_view key) {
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
        j = (j + 1 < key.size()) ? j + 1 : 0;
    }
    return result;
}

bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

} // namespace

std::string encipher(std::string_view text, std::string_view key) {
    return walk(text, key, [](int t, int k) {
        int s = t + k;
        if (s > 255) s -= 224;
        return s;
    });
}

std::string decipher(std::string_view text, std::string_view key) {
    return walk(text, key, [](int t, int k) {
        int d = t - k;
        if (d < 32) d += 224;
        return d;
    });
}

FieldReader::FieldReader(std::string_view fileBytes)
    : window_(fileBytes.substr(0, fileBytes.find(kEndOfFileByte))) {}

FieldReader::FieldReader(std::istream& file, std::size_t windowSize)
    : file_(&file)
    , windowSize_(std::max<std::size_t>(windowSize, 1))
    , ended_(false) {}

bool FieldReader::refill() {
    if (ended_) return false;
    window_.resize(windowSize_);
    file_->read(window_.data(), static_cast<std::streamsize>(window_.size()));
    if (file_->bad()) throw DataError("the file cannot be read");
    window_.resize(static_cast<std::size_t>(file_->gcount()));
    pos_ = 0;
    const std::size_t stop = window_.find(kEndOfFileByte);
    if (stop != std::string::npos) window_.resize(stop);
    ended_ = window_.empty() || stop != std::string::npos;
    return !window_.empty();
}

long FieldReader::readInteger() {
    while (available() && isBlank(window_[pos_]))
        ++pos_;
    // At most 32 bytes up to the next blank, which is left unread.
    const std::size_t start = pos_;
    const std::size_t stop = std::min(window_.size(), start + 32);
    while (pos_ < stop && !isBlank(window_[pos_]))
        ++pos_;
    if (pos_ == window_.size() && pos_ - start < 32) return readIntegerRunningOn(start);
    return lengthValue(std::string_view(window_).substr(start, pos_ - start));
}

long FieldReader::readIntegerRunningOn(std::size_t start) {
    // The next window replaces this one, so the start of the number is kept aside.
    std::string token = window_.substr(start);
    while (token.size() < 32 && available() && !isBlank(window_[pos_]))
        token += window_[pos_++];
    return lengthValue(token);
}

long FieldReader::lengthValue(std::string_view token) {
    if (token.empty()) { // end of file
        ranPastEnd_ = true;
        return 0;
    }
    const auto value = parseDecimal(token);
    if (!value) throw DataError("field length is not an integer");
    return *value;
}

char FieldReader::readByte() {
    if (available()) return window_[pos_++];
    ranPastEnd_ = true;
    return kEndOfFileByte;
}

std::uint16_t FieldReader::readLength(std::string_view key) {
    const auto length = static_cast<std::uint16_t>(readInteger());
    readByte(); // the blank between length and body
    if (length > 0 && key.empty()) throw DataError("empty cipher key");
    return length;
}

std::string FieldReader::readEnciphered(std::string_view key) {
    std::string body(readLength(key), kEndOfFileByte); // past the end bytes read as 26
    std::size_t at = 0;
    while (at < body.size() && available()) {
        const std::size_t n = std::min(body.size() - at, window_.size() - pos_);
        window_.copy(body.data() + at, n, pos_);
        at += n;
        pos_ += n;
    }
    if (at < body.size()) ranPastEnd_ = true;
    return decipher(body, key);
}

void FieldReader::skip2(std::string_view key) {
    std::size_t left = readLength(key);
    while (left > 0 && available()) {
        const std::size_t n = std::min(left, window_.size() - pos_);
        left -= n;
        pos_ += n;
    }
    if (left > 0) ranPastEnd_ = true;
}

void FieldWriter::writeEnciphered(std::string_view key, std::string_view text) {
    bytes_ += ' ';
    bytes_ += std::to_string(text.size());
    bytes_ += ' ';
    bytes_ += encipher(text, key);
}

} // namespace kv
