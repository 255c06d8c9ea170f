// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/lzh_decoder.h"

#include <algorithm>
#include <array>

namespace kv::archive {
namespace {

constexpr int kLiteralSymbols = 510; // 256 literals, then match lengths 3..256
constexpr int kMinMatch = 3;
constexpr int kLengthSymbols = 19; // the code that carries the literal code's lengths
constexpr int kLengthCountBits = 5;
constexpr int kLiteralCountBits = 9;
constexpr std::size_t kInputChunk = 64 * 1024;

// 13 bits give an 8192-byte window and 15 bits a 32768-byte one.
int dictionaryBits(LzhDecoder::Variant variant) {
    return variant == LzhDecoder::Variant::Dictionary8k ? 13 : 15;
}

} // namespace

// The window starts filled with spaces, so a match reaching back before the first output byte
// copies spaces. offsetSymbols_ is 14 or 16.
LzhDecoder::LzhDecoder(Variant variant, ByteSource& input, std::uint64_t outputSize)
    : input_(input)
    , inBuffer_(kInputChunk)
    , offsetSymbols_(dictionaryBits(variant) + 1)
    , offsetCountBits_(variant == Variant::Dictionary8k ? 4 : 5)
    , window_(std::size_t{1} << dictionaryBits(variant), ' ')
    , windowMask_(static_cast<std::uint32_t>(window_.size() - 1))
    , left_(outputSize) {}

void LzhDecoder::refill() {
    // Bytes are packed left-justified into bits_. The loop stops with 57 to 64 valid bits, enough
    // for one peek16 or take of up to 57 bits.
    while (bitCount_ <= 56) {
        if (inPos_ == inEnd_ && !inputEnded_) {
            inEnd_ = input_.read(inBuffer_);
            inPos_ = 0;
            inputEnded_ = inEnd_ == 0;
        }
        std::uint64_t byte = 0;
        if (inPos_ < inEnd_) {
            byte = inBuffer_[inPos_++];
        } else {
            // Past the end a zero byte is used and counted, so ranPastEnd can tell real bits from
            // padding.
            ++paddingBytes_;
        }
        bits_ |= byte << (56 - bitCount_);
        bitCount_ += 8;
    }
}

std::uint32_t LzhDecoder::take(int count) {
    // Returning early for 0 avoids shifting the 64-bit buffer right by 64, which the language
    // leaves undefined.
    if (count == 0) return 0;
    refill();
    const auto value = static_cast<std::uint32_t>(bits_ >> (64 - count));
    skip(count);
    return value;
}

std::uint16_t LzhDecoder::decode(const HuffmanTable& table) {
    refill();
    // The table is given the next 16 bits and reports how many of them the code really used; only
    // those are skipped.
    const auto match = table.decode(peek16());
    skip(match.length);
    return match.symbol;
}

// The lengths of a small code, each as three bits, or 7 followed by one more for every 1 bit
// up to a 0. With zeroRunAfter >= 0, after that many lengths a two-bit count of zero lengths
// follows. A count of 0 means a single symbol that takes no bits.
bool LzhDecoder::readLengthCodeLengths(int symbolCount, int countBits, int zeroRunAfter,
                                       HuffmanTable& table) {
    const int used = static_cast<int>(take(countBits));
    // A count of 0 is followed by the single symbol, read at the same width.
    if (used == 0) {
        const auto symbol = take(countBits);
        if (symbol >= static_cast<std::uint32_t>(symbolCount)) return false;
        table.buildSingle(static_cast<std::uint16_t>(symbol));
        return true;
    }
    if (used > symbolCount) return false;
    std::array<std::uint8_t, kLengthSymbols> lengths{};
    for (int i = 0; i < used;) {
        std::uint32_t length = take(3);
        // Length 7 grows by one for each 1 bit before a 0: bits 111 1 1 0 give 9. Anything above
        // 16 is rejected.
        if (length == 7) {
            while (take(1) == 1) {
                if (++length > HuffmanTable::kMaxLength) return false;
            }
        }
        lengths[i++] = static_cast<std::uint8_t>(length);
        // With zeroRunAfter 3, a count from 0 to 3 follows the third length and skips that many
        // symbols, leaving their lengths at 0.
        if (i == zeroRunAfter) {
            // The writer may count zeros beyond the last used length; they are zero anyway.
            const int zeros = static_cast<int>(take(2));
            if (i + zeros > symbolCount) return false;
            i += zeros;
        }
    }
    // Only the first symbolCount entries go to build. The array holds 19, which covers the 14 or
    // 16 offset symbols.
    return table.build(std::span(lengths).first(symbolCount));
}

// The literal/length code's lengths, coded with the length code: symbols 0..2 stand for
// runs of zero lengths (1, 3..18, 20..531), symbol n >= 3 for the length n - 2.
bool LzhDecoder::readLiteralCodeLengths() {
    const int used = static_cast<int>(take(kLiteralCountBits));
    if (used == 0) {
        const auto symbol = take(kLiteralCountBits);
        if (symbol >= kLiteralSymbols) return false;
        literalCode_.buildSingle(static_cast<std::uint16_t>(symbol));
        return true;
    }
    // Nine bits can count to 511, one more than there are literal/length symbols.
    if (used > kLiteralSymbols) return false;
    std::array<std::uint8_t, kLiteralSymbols> lengths{};
    for (int i = 0; i < used;) {
        const std::uint16_t symbol = decode(lengthCode_);
        if (symbol <= 2) {
            // Symbol 1 with 4 bits of 5 gives 8 zeros. Symbol 2 with 9 bits of 0 gives 20.
            const int zeros = symbol == 0   ? 1
                              : symbol == 1 ? static_cast<int>(take(4)) + 3
                                            : static_cast<int>(take(kLiteralCountBits)) + 20;
            if (i + zeros > kLiteralSymbols) return false;
            i += zeros;
        } else {
            // Symbol 18, the largest of the 19, gives length 16, the code's limit.
            lengths[i++] = static_cast<std::uint8_t>(symbol - 2);
        }
    }
    return literalCode_.build(lengths);
}

bool LzhDecoder::readBlockHeader() {
    // A count of 0 stands for 65536 symbols, the one count 16 bits cannot hold.
    blockLeft_ = take(16);
    if (blockLeft_ == 0) blockLeft_ = 1u << 16;
    // The three tables are read in stream order. The final check rejects a header whose bits came
    // partly from padding.
    return readLengthCodeLengths(kLengthSymbols, kLengthCountBits, 3, lengthCode_) &&
           readLiteralCodeLengths() &&
           readLengthCodeLengths(offsetSymbols_, offsetCountBits_, -1, offsetCode_) &&
           !ranPastEnd();
}

DecodeStatus LzhDecoder::step(std::span<std::uint8_t> out, std::size_t& produced) {
    if (failed_) return DecodeStatus::Error;
    std::size_t n = 0;
    // Room is capped at the bytes still owed, so a match or a block's symbols never push output
    // past the member's size.
    const std::size_t room = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), left_));
    while (n < room) {
        // A match left unfinished when out fills resumes in the next step.
        if (matchLeft_ > 0) {
            const std::uint32_t count =
                static_cast<std::uint32_t>(std::min<std::size_t>(matchLeft_, room - n));
            std::uint32_t from = windowPos_ - matchDistance_;
            // Bytes are copied one at a time, so a distance shorter than the length repeats recent
            // output: distance 1 and length 5 repeat one byte five times. The positions wrap
            // through the mask because the window size is a power of two.
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::uint8_t byte = window_[from++ & windowMask_];
                window_[windowPos_++ & windowMask_] = byte;
                out[n++] = byte;
            }
            matchLeft_ -= count;
            continue;
        }
        // When a block's symbol count runs out, the next block header is read before the next
        // symbol.
        if (blockLeft_ == 0 && !readBlockHeader()) return fail();
        --blockLeft_;
        const std::uint16_t symbol = decode(literalCode_);
        if (symbol < 256) {
            window_[windowPos_++ & windowMask_] = static_cast<std::uint8_t>(symbol);
            out[n++] = static_cast<std::uint8_t>(symbol);
            continue;
        }
        // Symbol 256 means length 3 and symbol 509 means length 256.
        matchLeft_ = symbol - 256 + kMinMatch;
        const std::uint16_t offsetBits = decode(offsetCode_);
        // Offset-code symbol b > 0 gives 2^(b-1) plus b-1 further bits. For b=4 that is 8..15, so
        // the distance is 9..16; b=0 gives distance 1.
        const std::uint32_t offset =
            offsetBits == 0 ? 0 : (1u << (offsetBits - 1)) + take(offsetBits - 1);
        matchDistance_ = offset + 1;
    }
    produced += n;
    left_ -= n;
    // This step's bytes are already added to produced when padding use turns the result into
    // Error.
    if (ranPastEnd()) return fail();
    return left_ == 0 ? DecodeStatus::End : DecodeStatus::Ok;
}

} // namespace kv::archive
