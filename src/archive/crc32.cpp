// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/crc32.h"

#include <zlib.h>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KV_CRC32_FOLDING 1
#endif

namespace kv::archive {
namespace {

std::uint32_t tableCrc(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

#ifdef KV_CRC32_FOLDING
#define KV_FOLDING_TARGET __attribute__((target("pclmul,sse4.1")))

// a * k.low ^ a * k.high ^ next: moves the 128 bits of a forward by the distance that the
// constant k encodes (x^n mod P) onto next.
KV_FOLDING_TARGET __m128i fold(__m128i a, __m128i k, __m128i next) {
    return _mm_xor_si128(
        _mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x00), _mm_clmulepi64_si128(a, k, 0x11)), next);
}

// Folds the message 64 bytes at a time, then reduces the last 128 bits to 32 by Barrett reduction.
// Takes and returns the raw register (the CRC with its bits inverted); bytes.size() is a multiple
// of 16 and at least 64.
KV_FOLDING_TARGET std::uint32_t foldedCrc(std::uint32_t reg, std::span<const std::uint8_t> bytes) {
    const auto load = [&](std::size_t at) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
    };
    const __m128i by64 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    const __m128i by16 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    const __m128i by4 = _mm_set_epi64x(0, 0x163cd6124);
    const __m128i barrett = _mm_set_epi64x(0x1f7011641, 0x1db710641);
    const __m128i low32 = _mm_set_epi32(0, ~0, 0, ~0);

    __m128i x1 = _mm_xor_si128(load(0), _mm_cvtsi32_si128(static_cast<int>(reg)));
    __m128i x2 = load(16), x3 = load(32), x4 = load(48);
    std::size_t at = 64;
    for (; at + 64 <= bytes.size(); at += 64) {
        x1 = fold(x1, by64, load(at));
        x2 = fold(x2, by64, load(at + 16));
        x3 = fold(x3, by64, load(at + 32));
        x4 = fold(x4, by64, load(at + 48));
    }
    x1 = fold(fold(fold(x1, by16, x2), by16, x3), by16, x4);
    for (; at < bytes.size(); at += 16)
        x1 = fold(x1, by16, load(at));

    // 128 bits to 64, 64 to 32, then the Barrett step.
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(x1, by16, 0x10));
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 4),
                       _mm_clmulepi64_si128(_mm_and_si128(x1, low32), by4, 0x00));
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, t), 1));
}

bool canFold() {
    static const bool supported =
        __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}

#endif

} // namespace

std::uint32_t crc32Update(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
#ifdef KV_CRC32_FOLDING
    if (bytes.size() >= 64 && canFold()) {
        const std::size_t folded = bytes.size() & ~std::size_t{15};
        crc = ~foldedCrc(~crc, bytes.first(folded));
        bytes = bytes.subspan(folded);
    }
#endif
    return tableCrc(crc, bytes);
}

} // namespace kv::archive
