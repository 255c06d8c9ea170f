// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "archive/archive_format.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kv::archive {

// One member as it stands in an archive: the header exactly as given (its name length is
// set from storedName), the name, no extra field, then payload.
std::vector<std::uint8_t> memberBytes(MemberHeader header, std::string_view storedName,
                                      std::span<const std::uint8_t> payload);

// A member holding data, compressed by method (Stored or Deflate), with its sizes and CRC.
// storedName is in the OEM code page with "\" between folders.
std::vector<std::uint8_t> packMember(std::string_view storedName,
                                     std::span<const std::uint8_t> data, Method method,
                                     std::uint32_t dosTime, std::uint16_t attributes);

// Raw deflate (no wrapper) at the best compression.
std::vector<std::uint8_t> deflateRaw(std::span<const std::uint8_t> data);

} // namespace kv::archive
