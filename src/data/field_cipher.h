// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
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
std::string encipher(std::string_view text, std::string_view key);
std::string decipher(std::string_view text, std::string_view key);

// The byte that ends every data file for all further reading, wherever it stands.
inline constexpr char kEndOfFileByte = 26;

// Reads length-prefixed enciphered fields (" <length> <body>") from a file's bytes.
// A file that ends early is not an error by itself: lengths read as 0, body bytes as 26.
class FieldReader {
public:
    // Bytes read at a time from a stream.
    static constexpr std::size_t kWindowSize = 64 * 1024;

    // Keeps its own copy of the bytes, so a temporary may be passed.
    explicit FieldReader(std::string_view fileBytes);
    // Reads the stream a window at a time, so that a file of any size takes little memory.
    explicit FieldReader(std::istream& file, std::size_t windowSize = kWindowSize);

    // The next field deciphered under key; throws DataError when the length is no integer
    // or the stream fails.
    std::string readEnciphered(std::string_view key);
    // Steps over the next field as readEnciphered would read it (with the same errors), without
    // keeping or deciphering it.
    void skip2(std::string_view key);

    bool atEnd() { return !available(); }
    // Whether a read so far wanted more than the file holds (a length or body bytes past its
    // end), for readers to whom a field cut short is damage.
    bool ranPastEnd() const { return ranPastEnd_; }

private:
    std::uint16_t readLength(std::string_view key);
    long readInteger();
    long readIntegerRunningOn(std::size_t start);
    // A field's length as read: 0, noted as running past the end, when the file ended.
    long lengthValue(std::string_view token);
    char readByte();
    // Whether a byte is left at pos_, reading the next window when this one is used up.
    bool available() { return pos_ < window_.size() || refill(); }
    bool refill();

    std::istream* file_ = nullptr;
    std::size_t windowSize_ = 0;
    std::string window_;
    std::size_t pos_ = 0;
    bool ended_ = true; // nothing follows the window: the end, or a byte 26, was seen
    bool ranPastEnd_ = false;
};

// Appends fields in the encoding FieldReader reads.
class FieldWriter {
public:
    void writeEnciphered(std::string_view key, std::string_view text);
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

} // namespace kv
