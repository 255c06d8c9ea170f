// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kv {

// A data file that cannot be read as its format demands. Readers catch it around a whole
// file and report the file as damaged.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The additive per-character cipher shared by every data file. Texts are Windows-1251 bytes.
// Both throw DataError for an empty key under a non-empty text.
std::string shifr(std::string_view text, std::string_view key);
std::string code(std::string_view text, std::string_view key);

// The byte that ends every data file for all further reading, wherever it stands.
inline constexpr char kEndOfFileByte = 26;

// Reads length-prefixed enciphered fields (" <length> <body>") from a file's bytes.
// A file that ends early is not an error by itself: lengths read as 0, body bytes as 26.
class FieldReader {
public:
    // Keeps its own copy of the bytes, so a temporary may be passed.
    explicit FieldReader(std::string_view fileBytes);

    // The next field deciphered under key; throws DataError when the length is no integer.
    std::string read2(std::string_view key);

    bool atEnd() const { return pos_ >= data_.size(); }
    // Whether a read so far wanted more than the file holds (a length or body bytes past its
    // end), for readers to whom a field cut short is damage.
    bool ranPastEnd() const { return ranPastEnd_; }

private:
    long readInteger();
    char readByte();

    std::string data_;
    std::size_t pos_ = 0;
    bool ranPastEnd_ = false;
};

// Appends fields in the encoding FieldReader reads.
class FieldWriter {
public:
    void write2(std::string_view key, std::string_view text);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

} // namespace kv
