// SPDX-License-Identifier: GPL-3.0-or-later
// Reads arbitrary bytes as option.ini. The settings read must lie in their ranges, and storing
// what the options screen stores must read back as the same settings.
#include "data/settings.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kv::Settings settings = kv::parseSettings(text);
    if (settings.Width < 800 || settings.Width > 1024 || settings.Height < 600 ||
        settings.Height > 768 || settings.Scale <= 0) {
        std::abort();
    }
    settings.FullScreen = !settings.FullScreen;
    settings.Scale = settings.Scale % 200 + 1;
    settings.Button ^= 0x123456;
    const std::string written = kv::replaceSettingValues(text, kv::optionsScreenValues(settings));
    if (kv::parseSettings(written) != settings) std::abort();
    return 0;
}
