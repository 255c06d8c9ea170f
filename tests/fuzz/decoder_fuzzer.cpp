// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds one decoder arbitrary streams. Input: 4 bytes little-endian output size (below
// 256 KiB, and at most 16384 steps, so that every input runs quickly), 1 byte choosing the
// step size, then the compressed stream.
#include "archive/decoder.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#ifndef KV_FUZZ_METHOD
#error "KV_FUZZ_METHOD names the method to fuzz"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return 0;
    const std::size_t stepSize = std::size_t{1} << (data[4] % 17);
    const std::uint64_t outputSize = std::min<std::uint64_t>(
        (data[0] | data[1] << 8 | data[2] << 16 | std::uint32_t{data[3]} << 24) & 0x3FFFF,
        stepSize * 16384);
    kv::archive::MemorySource source(std::span(data + 5, size - 5));
    const auto decoder = kv::archive::makeDecoder(KV_FUZZ_METHOD, source, outputSize);
    std::vector<std::uint8_t> buffer(stepSize);
    std::uint64_t total = 0;
    auto status = kv::archive::DecodeStatus::Ok;
    while (status == kv::archive::DecodeStatus::Ok) {
        std::size_t produced = 0;
        status = decoder->step(buffer, produced);
        if (produced > buffer.size()) std::abort();
        total += produced;
    }
    // Never more than asked for, and End only with all of it.
    if (total > outputSize) std::abort();
    if (status == kv::archive::DecodeStatus::End && total != outputSize) std::abort();
    return 0;
}
