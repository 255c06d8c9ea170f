// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace kv::archive {

// A canonical prefix code of up to 16 bits, read most significant bit first: shorter codes
// come first, and codes of one length follow the symbol order. Codes of up to rootBits are
// resolved by one table look-up, longer ones by a short search over the lengths.
class HuffmanTable {
public:
    static constexpr int kMaxLength = 16;

    explicit HuffmanTable(int rootBits)
        : rootBits_(rootBits)
        , root_(std::size_t{1} << rootBits) {}

    // False unless the lengths (0 = unused symbol) form a complete prefix code.
    bool build(std::span<const std::uint8_t> lengths);
    // Every input decodes to this symbol and uses no bits.
    void buildSingle(std::uint16_t symbol);

    struct Match {
        std::uint16_t symbol;
        int length;
    };
    // Decodes the code at the front of the next 16 bits of input.
    Match decode(std::uint32_t next16) const {
        const std::uint16_t entry = root_[next16 >> (kMaxLength - rootBits_)];
        if (entry != kLongCode) return {static_cast<std::uint16_t>(entry & 0x3FF), entry >> 10};
        return decodeLong(next16);
    }

private:
    static constexpr std::uint16_t kLongCode = 0xFFFF;
    Match decodeLong(std::uint32_t next16) const;

    int rootBits_;
    std::vector<std::uint16_t> root_;                   // length << 10 | symbol, or kLongCode
    std::array<std::uint32_t, kMaxLength + 2> start_{}; // first code of each length, 16-bit aligned
    std::array<std::uint16_t, kMaxLength + 1> firstIndex_{}; // of each length in sorted_
    std::vector<std::uint16_t> sorted_;                      // symbols ordered by (length, symbol)
};

} // namespace kv::archive
