// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv::tool {

// One subcommand of kvadrella-tool. Arguments exclude the command name; the handler returns
// the process exit status. Texts in and out are UTF-8.
struct Command {
    std::string_view name;
    std::string_view summary;
    std::string_view usage; // full help text printed by "COMMAND --help"
    int (*run)(const std::vector<std::string>& args);
};

// Every command, in the order "--help" lists them.
const std::vector<Command>& commands();

// The commands, each defined in its own file.
Command packCommand();
Command countCommand();
Command drawCommand();
Command settingsCommand();
Command compileCommand();
Command dumpCommand();
Command checkCommand();
Command playersCommand();
Command ratingCommand();
Command catalogueCommand();
Command buildCatalogueCommand();
Command unpackCommand();

} // namespace kv::tool
