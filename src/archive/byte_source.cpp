// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/byte_source.h"

#include <algorithm>
#include <cstring>

namespace kv::archive {

std::size_t MemorySource::read(std::span<std::uint8_t> out) {
    // Gives the smaller of the request and what remains, e.g. 10 bytes left and a 4-byte out
    // returns 4 and leaves 6; once empty it returns 0.
    const std::size_t n = std::min(out.size(), rest_.size());
    if (n > 0) std::memcpy(out.data(), rest_.data(), n);
    rest_ = rest_.subspan(n);
    return n;
}

std::size_t FileSliceSource::read(std::span<std::uint8_t> out) {
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(out.size(), left_));
    // With nothing left, or an empty out, the file is not read at all.
    if (wanted == 0) return 0;
    const std::size_t got = std::fread(out.data(), 1, wanted, file_);
    left_ = got == wanted ? left_ - got : 0; // a short read means the file itself ended
    return got;
}

} // namespace kv::archive
