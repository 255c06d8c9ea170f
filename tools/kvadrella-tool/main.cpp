// SPDX-License-Identifier: GPL-3.0-or-later
// kvadrella-tool: inspects and authors the game's data files.
#include "command.h"

#include <exception>
#include <iostream>

namespace kv::tool {

const std::vector<Command>& commands() {
    // Built on the first call and kept; this order is the order the overview lists the commands
    // in.
    static const std::vector<Command> all = {
        countCommand(),     drawCommand(),           settingsCommand(), compileCommand(),
        dumpCommand(),      checkCommand(),          playersCommand(),  ratingCommand(),
        catalogueCommand(), buildCatalogueCommand(), packCommand(),     unpackCommand(),
    };
    return all;
}

} // namespace kv::tool

namespace {

void printOverview() {
    std::cout << "Usage: kvadrella-tool COMMAND [ARGS...]\n"
                 "Inspects and authors Kvadrella's data files. Texts are UTF-8.\n\n"
                 "Commands:\n";
    // Each command is listed with its summary from its Command entry.
    for (const auto& command : kv::tool::commands()) {
        std::cout << "  " << command.name << "\t" << command.summary << "\n";
    }
    std::cout << "\nRun \"kvadrella-tool COMMAND --help\" for a command's arguments.\n";
}

// Looks for "--help" or "-h" anywhere among the arguments, not just first.
bool wantsHelp(const std::vector<std::string>& args) {
    for (const auto& arg : args) {
        if (arg == "--help" || arg == "-h") return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
        printOverview();
        // No command at all is a usage error (2); an explicit --help is a success (0).
        return argc < 2 ? 2 : 0;
    }
    const std::string_view name = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    // Names are matched exactly; the first matching entry runs.
    for (const auto& command : kv::tool::commands()) {
        if (command.name != name) continue;
        // Help wins over running: "pack OUT --help" prints the usage and packs nothing.
        if (wantsHelp(args)) {
            std::cout << command.usage;
            return 0;
        }
        try {
            return command.run(args);
        } catch (const std::exception& e) { // a file-system error, say: reported, never a crash
            std::cerr << "kvadrella-tool " << name << ": " << e.what() << "\n";
            return 1;
        }
    }
    // Reached only when no command name matched.
    std::cerr << "kvadrella-tool: unknown command \"" << name << "\"\n";
    printOverview();
    return 2;
}
