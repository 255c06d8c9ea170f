// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/decoder.h"
#include "archive/huffman_table.h"

#include <vector>

namespace kv::archive {

// Static-Huffman LZSS as LHA writes it with its -lh5- (8 KB dictionary) and -lh6- (32 KB)
// methods. The data is a chain of blocks; each starts with its symbol count and three code
// tables (a code for the literal/length code lengths, the literal/length code, the offset
// code), followed by the symbols.
class LzhDecoder : public Decoder {
public:
    enum class Variant { Dictionary8k, Dictionary32k };

    LzhDecoder(Variant variant, ByteSource& input, std::uint64_t outputSize);
    DecodeStatus step(std::span<std::uint8_t> out, std::size_t& produced) override;

private:
    // Bit input, most significant bit first. Past the end of the data zero bytes are fed in
    // and counted, so that reading beyond the end is noticed instead of running off a buffer.
    void refill();
    std::uint32_t peek16() const { return static_cast<std::uint32_t>(bits_ >> 48); }
    void skip(int count) {
        bits_ <<= count;
        bitCount_ -= count;
    }
    std::uint32_t take(int count);
    bool ranPastEnd() const { return paddingBytes_ * 8 > static_cast<std::uint64_t>(bitCount_); }
    std::uint16_t decode(const HuffmanTable& table);

    bool readBlockHeader();
    bool readLengthCodeLengths(int symbolCount, int countBits, int zeroRunAfter,
                               HuffmanTable& table);
    bool readLiteralCodeLengths();

    DecodeStatus fail() {
        failed_ = true;
        return DecodeStatus::Error;
    }

    ByteSource& input_;
    std::vector<std::uint8_t> inBuffer_;
    std::size_t inPos_ = 0;
    std::size_t inEnd_ = 0;
    bool inputEnded_ = false;
    std::uint64_t paddingBytes_ = 0;
    std::uint64_t bits_ = 0;
    int bitCount_ = 0;

    const int offsetSymbols_;   // offset code size: dictionary bits + 1
    const int offsetCountBits_; // width of the offset table's symbol count
    HuffmanTable lengthCode_{8};
    HuffmanTable literalCode_{12};
    HuffmanTable offsetCode_{8};
    std::uint32_t blockLeft_ = 0;

    std::vector<std::uint8_t> window_;
    std::uint32_t windowMask_;
    std::uint32_t windowPos_ = 0;
    std::uint32_t matchLeft_ = 0;
    std::uint32_t matchDistance_ = 0;
    std::uint64_t left_;
    bool failed_ = false;
};

} // namespace kv::archive
