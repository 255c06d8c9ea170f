// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_source.h"
#include "command.h"
#include "tool_support.h"

#include "data/file_io.h"
#include "data/text_encoding.h"
#include "shop/catalogue.h"

#include <iostream>

namespace kv::tool {
namespace {

// Every present read before any damage is printed first, and only then is the damage reported, so
// a damaged catalogue still lists what is readable; a bad command line returns 2.
int runCatalogue(const std::vector<std::string>& args) {
    const auto parsed = parseArguments("catalogue", args, {}, 1, 1);
    if (!parsed) return 2;
    // The result holds the presents that could be read plus an optional description of the damage.
    const Catalogue catalogue = loadpresents(parsed->positional[0]);
    std::size_t index = 0;
    for (const PresentRecord& p : catalogue.presents) {
        // The index counts from 1, and the stored CP1251 texts are converted to UTF-8 for
        // printing, the fields separated by tabs.
        std::cout << ++index << "\t" << cp1251ToUtf8(p.Name) << "\t" << p.Price << "\t"
                  << cp1251ToUtf8(p.File) << "\t" << cp1251ToUtf8(p.Description) << "\n";
    }
    if (catalogue.damage)
        return failure("catalogue", parsed->positional[0] + ": damaged: " + *catalogue.damage);
    return 0;
}

// The whole source is checked first: every problem goes to standard error, and the output is
// written only when there are none.
int runBuildCatalogue(const std::vector<std::string>& args) {
    const auto parsed = parseArguments("build-catalogue", args, {}, 2, 2);
    if (!parsed) return 2;
    const std::string& sourceFile = parsed->positional[0];
    const std::string& out = parsed->positional[1];
    const auto text = readFileBytes(sourceFile);
    if (!text) return failure("build-catalogue", sourceFile + ": cannot be read");
    std::vector<std::string> problems;
    const auto presents = parseCatalogueSource(*text, sourceFile, problems);
    for (const std::string& problem : problems)
        std::cerr << problem << "\n";
    if (!problems.empty()) return failure("build-catalogue", out + " not written");
    std::string error;
    // The built catalogue bytes go to replaceFileAtomically; on failure its error text is added to
    // the message.
    if (!replaceFileAtomically(out, writeCatalogue(presents), &error))
        return failure("build-catalogue", out + ": " + error);
    return 0;
}

} // namespace

// Each command gives its name, a one-line summary, the help text and the function that runs it.
Command catalogueCommand() {
    return {
        "catalogue",
        "list a shop catalogue",
        "Usage: kvadrella-tool catalogue FILE\n"
        "Reads a shop catalogue (Shop/presentinfo.vbf) as the shop does and prints one line per\n"
        "present: index, name, price, file, description, tab-separated. A damaged catalogue\n"
        "lists the presents before the damage, says what it is and exits with status 1.\n",
        runCatalogue,
    };
}

Command buildCatalogueCommand() {
    return {
        "build-catalogue",
        "build a shop catalogue from its source",
        "Usage: kvadrella-tool build-catalogue SOURCE OUT\n"
        "Builds the enciphered shop catalogue OUT (Shop/presentinfo.vbf) from a UTF-8 source:\n"
        "per present a \"present: NAME\" line followed by \"price: ROUBLES\", \"file: ARCHIVE\"\n"
        "and \"description: TEXT\" lines; # starts a comment line. At most 12 presents; the\n"
        "file is a bare file name in the Shop folder. Nothing is written when the source has\n"
        "problems (printed as file:line: what); the exit status is then 1.\n",
        runBuildCatalogue,
    };
}

} // namespace kv::tool
