#include "command.h"
#include "tool_support.h"

#include "data/field_cipher.h"
#include "data/file_io.h"
#include "ui/fonts.h"
#include "ui/text_fit.h"

#include <QGuiApplication>

#include <iostream>

namespace kv::tool {
namespace {

std::int64_t questionTotal(const QuestionBase& base) {
    std::int64_t total = 0;
    for (const auto& level : base.levels)
        total += static_cast<std::int64_t>(level.size());
    return total;
}

using Where = std::function<std::string(int level, std::size_t index)>;

// Every authoring check, and whether each question reads in full on the game screen.
std::vector<std::string> baseProblems(const QuestionBase& base, const Where& where) {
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

std::vector<std::string> checkBaseFile(const std::string& file, std::int64_t& total) {
    const auto bytes = readFileBytes(file);
    if (!bytes) return {file + ": cannot be read"};
    try {
        const QuestionBase base = readQuestionBase(*bytes);
        total = questionTotal(base);
        return baseProblems(base, [&](int level, std::size_t index) {
            return file + ": level " + std::to_string(level) + ", question " +
                   std::to_string(index + 1);
        });
    } catch (const DataError& e) {
        return {file + ": damaged: " + e.what()};
    }
}

std::vector<std::string> checkSources(const std::vector<std::string>& files, std::int64_t& total) {
    std::vector<std::string> problems;
    const QuestionSource source = loadSources(files, problems);
    const auto found = baseProblems(source.base, [&](int level, std::size_t index) {
        return source.origins[level - 1][index];
    });
    problems.insert(problems.end(), found.begin(), found.end());
    total = questionTotal(source.base);
    return problems;
}

int runCheck(const std::vector<std::string>& args) {
    const auto parsed = parseArguments("check", args, {}, 1, SIZE_MAX);
    if (!parsed) return 2;
    // Measuring texts needs the GUI's fonts; the offscreen platform serves without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "kvadrella-tool";
    char* argv[] = {name, nullptr};
    const QGuiApplication gui(argc, argv);
    installFontSubstitutes();
    std::vector<std::string> sources;
    bool clean = true;
    const auto report = [&](const std::string& what, const std::vector<std::string>& problems,
                            std::int64_t total) {
        for (const std::string& problem : problems)
            std::cout << problem << "\n";
        if (problems.empty()) std::cout << what << ": OK, " << total << " questions\n";
        clean = clean && problems.empty();
    };
    for (const std::string& file : parsed->positional) {
        if (!isBaseFileName(file)) {
            sources.push_back(file);
            continue;
        }
        std::int64_t total = 0;
        const auto problems = checkBaseFile(file, total);
        report(file, problems, total);
    }
    if (!sources.empty()) {
        std::int64_t total = 0;
        const auto problems = checkSources(sources, total);
        report(sources.size() == 1 ? sources[0] : "the sources", problems, total);
    }
    return clean ? 0 : 1;
}

} // namespace

Command checkCommand() {
    return {
        "check",
        "check question sources or bases",
        "Usage: kvadrella-tool check FILE...\n"
        "Checks each question base (*.vbf) on its own and all other files together as one base's\n"
        "sources, joined in the order given. Problems are printed one a line as \"where: what\":\n"
        "source syntax, a level without questions, a question without exactly one correct answer\n"
        "(code 231..234) or without font sizes, the same question twice (same text and correct\n"
        "answer, ignoring case, ё/е and blanks), a text with a control character or a character\n"
        "Windows-1251 lacks, a key outside bytes 32..127, a question that does not fit the game\n"
        "screen's question label (670 x 53 px, word-wrapped) or an answer wider than its label\n"
        "(296 px), measured in the game's font at the stored sizes. Exit status 1 when there is a\n"
        "problem.\n",
        runCheck,
    };
}

} // namespace kv::tool
