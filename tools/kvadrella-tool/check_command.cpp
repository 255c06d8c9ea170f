// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"
#include "question_tells.h"
#include "tool_support.h"

#include "data/field_cipher.h"
#include "data/file_io.h"
#include "ui/fonts.h"
#include "ui/text_fit.h"

#include <QGuiApplication>

#include <iostream>
#include <memory>

namespace kv::tool {
namespace {

// Sums the questions of all levels for the OK line, in 64 bits.
std::int64_t questionTotal(const QuestionBase& base) {
    std::int64_t total = 0;
    for (const auto& level : base.levels)
        total += static_cast<std::int64_t>(level.size());
    return total;
}

using Where = std::function<std::string(int level, std::size_t index)>;

// One base to check: a compiled base or a set of sources, with what reading it found.
struct Checked {
    // Printed before each tell figure and in the OK line: the base file name, the one source file
    // name, or "the sources".
    std::string name;
    // Left empty when the file could not be read or was damaged.
    QuestionBase base;
    // Empty when reading failed; report() then skips the tells and all further checks and prints
    // only the reading problems.
    Where where;
    // Problems found while reading or loading; report() appends the check results to them.
    std::vector<std::string> problems;
};

// Every authoring check, and whether each question reads in full on the game screen.
std::vector<std::string> baseProblems(const QuestionBase& base, const Where& where) {
    // The authoring checks come first, then the layout checks, each fit problem prefixed by
    // where(level, i) with a 1-based level and a 0-based index.
    auto problems = checkQuestionBase(base, where);
    for (int level = 1; level <= kLevelCount; ++level) {
        const auto& questions = base.levels[level - 1];
        for (std::size_t i = 0; i < questions.size(); ++i) {
            for (const std::string& fit : questionFitProblems(questions[i]))
                problems.push_back(where(level, i) + ": " + fit);
        }
    }
    return problems;
}

Checked readBaseFile(const std::string& file) {
    const auto bytes = readFileBytes(file);
    // An unreadable file gives a Checked with no where, so report() prints just this one problem.
    if (!bytes) return Checked{file, {}, {}, {file + ": cannot be read"}};
    try {
        return Checked{file,
                       readQuestionBase(*bytes),
                       [file](int level, std::size_t index) {
                           // Question numbers are printed from 1: index 0 at level 2 reads "level
                           // 2, question 1".
                           return file + ": level " + std::to_string(level) + ", question " +
                                  std::to_string(index + 1);
                       },
                       {}};
    } catch (const DataError& e) {
        // A damaged base also leaves where empty, so its questions are neither measured nor
        // checked.
        return Checked{file, {}, {}, {file + ": damaged: " + e.what()}};
    }
}

// All the sources are loaded as one base; syntax problems found while loading go into
// checked.problems.
Checked readSources(const std::vector<std::string>& files) {
    Checked checked;
    checked.name = files.size() == 1 ? files[0] : "the sources";
    // Held in a shared_ptr so the where lambda, which outlives this function inside Checked, keeps
    // origins alive.
    auto source = std::make_shared<QuestionSource>(loadSources(files, checked.problems));
    checked.base = source->base;
    checked.where = [source](int level, std::size_t index) {
        // origins is indexed like levels with a 0-based level, hence level - 1: level 1 reads
        // origins[0].
        return source->origins[level - 1][index];
    };
    return checked;
}

// Prints the tell figures and every problem, or the OK line; true when there is no problem.
// minimumCount, when given, enforces the tell limits.
bool report(Checked checked, std::optional<int> minimumCount) {
    if (checked.where) {
        // The tell figures are printed for every base that was read, with or without
        // --limits-from.
        const BaseTells tells = measureTells(checked.base);
        for (const std::string& line : tellFigures(tells))
            std::cout << checked.name << ": " << line << "\n";
        const auto found = baseProblems(checked.base, checked.where);
        checked.problems.insert(checked.problems.end(), found.begin(), found.end());
        // The tell limits become problems only with --limits-from; minimumCount is the fewest
        // questions over which a share is judged.
        if (minimumCount) {
            const auto tellsFound = tellProblems(tells, *minimumCount, checked.where);
            checked.problems.insert(checked.problems.end(), tellsFound.begin(), tellsFound.end());
        }
    }
    for (const std::string& problem : checked.problems)
        std::cout << problem << "\n";
    // The OK line appears only when nothing at all was found, the reading problems included.
    if (checked.problems.empty())
        std::cout << checked.name << ": OK, " << questionTotal(checked.base) << " questions\n";
    return checked.problems.empty();
}

int runCheck(const std::vector<std::string>& args) {
    // One or more positional files and one optional --limits-from.
    const auto parsed = parseArguments("check", args, {"--limits-from"}, 1, SIZE_MAX);
    if (!parsed) return 2;
    std::optional<int> minimumCount;
    if (const auto option = parsed->option("--limits-from")) {
        const auto value = parseSeed(*option);
        // A value that is not a number, or 0, or 100001, ends the run with status 2 before
        // anything is read.
        if (!value || *value < 1 || *value > 100000) {
            failure("check", "--limits-from takes a question count from 1 to 100000");
            return 2;
        }
        minimumCount = static_cast<int>(*value);
    }
    // Measuring texts needs the GUI's fonts; the offscreen platform serves without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and uses argv, so both are declared here and live
    // as long as gui.
    int argc = 1;
    char name[] = "kvadrella-tool";
    char* argv[] = {name, nullptr};
    const QGuiApplication gui(argc, argv);
    installFontSubstitutes();
    std::vector<std::string> sources;
    bool clean = true;
    for (const std::string& file : parsed->positional) {
        // The call comes before "&& clean", so a failed earlier file does not stop later files
        // from being reported.
        if (isBaseFileName(file))
            clean = report(readBaseFile(file), minimumCount) && clean;
        else
            sources.push_back(file);
    }
    // All non-base files form one base, reported after every base file, wherever they stood on the
    // command line.
    if (!sources.empty()) clean = report(readSources(sources), minimumCount) && clean;
    return clean ? 0 : 1;
}

} // namespace

Command checkCommand() {
    return {
        "check",
        "check question sources or bases",
        "Usage: kvadrella-tool check [--limits-from N] FILE...\n"
        "Checks each question base (*.vbf) on its own and all other files together as one base's\n"
        "sources, joined in the order given. Problems are printed one a line as \"where: what\":\n"
        "source syntax, a level without questions, a question without exactly one correct answer\n"
        "(code 231..234) or without font sizes, the same question twice (same text and correct\n"
        "answer, ignoring case, ё/е and blanks), a text with a control character or a character\n"
        "Windows-1251 lacks, a key outside bytes 32..127, a question that does not fit the game\n"
        "screen's question label (670 x 53 px, word-wrapped) or an answer wider than its label\n"
        "(296 px), measured in the game's font at the stored sizes.\n"
        "Each base's tells are printed first: per level the share of each right letter A-D and of\n"
        "questions whose right answer is strictly the longest; for the questions whose four\n"
        "answers are numbers (digits, optionally with a unit), the share of each place of the\n"
        "right number, smallest first, and how many are not in ascending order.\n"
        "--limits-from N makes breaking the tell limits a problem: each letter right in 20-30 % "
        "of\n"
        "a level's questions, the right answer strictly the longest in at most 30 %, numbers in\n"
        "ascending order, each place right in 15-35 % of the number questions; a share is judged\n"
        "only over N or more questions (a level, or a base's number questions).\n"
        "Exit status 1 when there is a problem.\n",
        runCheck,
    };
}

} // namespace kv::tool
