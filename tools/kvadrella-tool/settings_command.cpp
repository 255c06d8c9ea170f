// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"
#include "tool_support.h"

#include "data/settings.h"

#include <iostream>

namespace kv::tool {
namespace {

int runSettings(const std::vector<std::string>& args) {
    // Exactly one positional argument (the INI path) and no options are accepted. parseArguments
    // has already printed the reason on a mismatch, so only exit status 2 is returned here.
    const auto parsed = parseArguments("settings", args, {}, 1, 1);
    if (!parsed) return 2;
    const Settings s = loadoptions(parsed->positional[0]);
    // This table sets the names and order of the printed lines. Each value is held as an int32, so
    // it prints as a number.
    const std::pair<const char*, std::int32_t> fields[] = {
        {"FullScreen", s.FullScreen},
        {"Width", s.Width},
        {"Height", s.Height},
        {"Bits", s.Bits},
        {"TextAll", s.TextAll},
        {"TextEnter", s.TextEnter},
        {"TextActivate", s.TextActivate},
        {"Button", s.Button},
        {"ButtonEnter", s.ButtonEnter},
        {"ButtonActivate", s.ButtonActivate},
        {"Sound", s.Sound},
        {"FontSize", s.FontSize},
        {"Scale", s.Scale},
        {"AutoScale", s.AutoScale},
    };
    for (const auto& [key, value] : fields)
        std::cout << key << "=" << value << "\n";
    return 0;
}

} // namespace

// The command is given by its name, its one-line summary, its help text and the function that runs
// it.
Command settingsCommand() {
    return {
        "settings",
        "show the settings a settings file gives",
        "Usage: kvadrella-tool settings INI\n"
        "Reads INI (an option.ini) as the program does and prints Key=value for every setting,\n"
        "defaults and clamping applied. A missing or unreadable file gives the defaults.\n",
        runSettings,
    };
}

} // namespace kv::tool
