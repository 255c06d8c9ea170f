// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

namespace kv::archive {

// Where a decoder pulls its compressed bytes from: a slice of the archive file, or memory
// (tests, fuzzers, benchmarks).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills the front of out; returns how many bytes it gave, 0 only at the end.
    virtual std::size_t read(std::span<std::uint8_t> out) = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes)
        : rest_(bytes) {}
    std::size_t read(std::span<std::uint8_t> out) override;

private:
    std::span<const std::uint8_t> rest_;
};

// At most `limit` bytes from the current position of an open file.
class FileSliceSource : public ByteSource {
public:
    FileSliceSource(std::FILE* file, std::uint64_t limit)
        : file_(file)
        , left_(limit) {}
    std::size_t read(std::span<std::uint8_t> out) override;

private:
    std::FILE* file_;
    std::uint64_t left_;
};

} // namespace kv::archive
