// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"
#include "tool_support.h"

#include "data/question_base.h"

#include <iostream>

namespace kv::tool {
namespace {

int runCount(const std::vector<std::string>& args) {
    // Exactly one positional: the data folder.
    const auto parsed = parseArguments("count", args, {}, 1, 1);
    if (!parsed) return 2;
    const BaseFolder folder{parsed->positional[0]};
    // {&folder, 1} passes the single folder as a one-element span.
    const QuestionBaseCount count = countQuestionBases({&folder, 1});
    // Each damaged base's message goes to stderr; the status line below is printed in every case.
    for (const std::string& error : count.errors)
        std::cerr << error << "\n";
    std::cout << questionCountStatus(count.totalQuestions) << "\n";
    // The exit status follows startupMayGoOn(): 1 when start-up would not go on.
    return count.startupMayGoOn() ? 0 : 1;
}

} // namespace

Command countCommand() {
    return {
        "count",
        "count the questions of a data folder as start-up does",
        "Usage: kvadrella-tool count DATA_DIR\n"
        "Counts the question bases (*.vbf) of DATA_DIR in start-up order and prints the menu's\n"
        "status line. Each damaged base's start-up message goes to stderr; the exit status is 1\n"
        "when start-up would end the program (no base, or a damaged one).\n",
        runCount,
    };
}

} // namespace kv::tool
