// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shop/catalogue.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::tool {

// Parses a catalogue source (UTF-8): per present a "present: NAME" line, then its "price:",
// "file:" and "description:" lines, once each; blank lines and # comment lines are ignored.
// Problems are appended as "file:line: what".
std::vector<PresentRecord> parseCatalogueSource(std::string_view utf8Text,
                                                std::string_view fileName,
                                                std::vector<std::string>& problems);

} // namespace kv::tool
