// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/archive_format.h"
#include "archive/byte_source.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace kv::archive {

enum class DecodeStatus {
    Ok,    // more output follows: call step again
    End,   // the member's whole size has been delivered
    Error, // the data is corrupt or cut short; nothing more comes
};

// Turns one member's compressed bytes into exactly its uncompressed size, step by step, so
// that a member of any size decodes through one small buffer. A decoder never delivers more
// than that size, whatever the input says, and stays in Error once it got there.
class Decoder {
public:
    virtual ~Decoder() = default;
    // Writes up to out.size() bytes to the front of out and adds their count to produced.
    virtual DecodeStatus step(std::span<std::uint8_t> out, std::size_t& produced) = 0;
};

// Empty for a method this reader does not know.
std::unique_ptr<Decoder> makeDecoder(std::uint8_t method, ByteSource& input,
                                     std::uint64_t outputSize);

// Copies the data unchanged.
class StoredDecoder : public Decoder {
public:
    StoredDecoder(ByteSource& input, std::uint64_t outputSize)
        : input_(input)
        , left_(outputSize) {}
    DecodeStatus step(std::span<std::uint8_t> out, std::size_t& produced) override;

private:
    ByteSource& input_;
    std::uint64_t left_;
};

} // namespace kv::archive
