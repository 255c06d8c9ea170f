// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/huffman_table.h"

#include <algorithm>

namespace kv::archive {

// Each code is placed as a left-justified 16-bit value, so start_[len] is the first code of length
// len scaled to 16 bits. The code is complete only when the scaled counts sum to exactly 65536.
// For lengths {1,2,2}: start_[2]=32768 and start_[3]=32768+2*16384=65536. All-zero lengths end at
// 0 and fail.
bool HuffmanTable::build(std::span<const std::uint8_t> lengths) {
    std::array<std::uint32_t, kMaxLength + 1> count{};
    for (const std::uint8_t length : lengths) {
        if (length > kMaxLength) return false;
        ++count[length];
    }
    start_[1] = 0;
    std::uint16_t index = 0;
    for (int len = 1; len <= kMaxLength; ++len) {
        start_[len + 1] = start_[len] + (count[len] << (kMaxLength - len));
        firstIndex_[len] = index;
        index = static_cast<std::uint16_t>(index + count[len]);
    }
    if (start_[kMaxLength + 1] != 1u << kMaxLength) return false;

    sorted_.assign(index, 0);
    std::array<std::uint16_t, kMaxLength + 1> nextIndex = firstIndex_;
    std::array<std::uint32_t, kMaxLength + 2> nextCode = start_;
    // Entries that no short code claims stay kLongCode and send decode to decodeLong.
    std::fill(root_.begin(), root_.end(), kLongCode);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const int len = lengths[symbol];
        if (len == 0) continue;
        sorted_[nextIndex[len]++] = static_cast<std::uint16_t>(symbol);
        if (len <= rootBits_) {
            // A code of length len fills 2^(rootBits-len) consecutive root slots. With rootBits 8,
            // a 2-bit code at 32768 fills slots 128..191.
            const std::uint32_t first = nextCode[len] >> (kMaxLength - rootBits_);
            const std::uint32_t span = 1u << (rootBits_ - len);
            std::fill_n(root_.begin() + first, span,
                        static_cast<std::uint16_t>(len << 10 | symbol));
        }
        nextCode[len] += 1u << (kMaxLength - len);
    }
    return true;
}

// For a symbol below 1024 the upper entry bits are zero, so decode reports a length of 0.
void HuffmanTable::buildSingle(std::uint16_t symbol) {
    std::fill(root_.begin(), root_.end(), symbol);
}

HuffmanTable::Match HuffmanTable::decodeLong(std::uint32_t next16) const {
    // The first length whose next start lies beyond next16 is this code's length. The offset
    // counts the codes of that length before it, which indexes sorted_.
    for (int len = rootBits_ + 1; len <= kMaxLength; ++len) {
        if (next16 < start_[len + 1]) {
            const std::uint32_t offset = (next16 - start_[len]) >> (kMaxLength - len);
            return {sorted_[firstIndex_[len] + offset], len};
        }
    }
    return {0, kMaxLength}; // unreachable for a complete code
}

} // namespace kv::archive
