// SPDX-License-Identifier: GPL-3.0-or-later
#include "command.h"
#include "tool_support.h"

#include "data/program_folder.h"
#include "data/question_base.h"
#include "data/random_source.h"
#include "data/text_encoding.h"

#include <iostream>
#include <random>

namespace kv::tool {
namespace {

int runDraw(const std::vector<std::string>& args) {
    // Exactly one data folder and an optional --seed.
    const auto parsed = parseArguments("draw", args, {"--seed"}, 1, 1);
    if (!parsed) return 2;
    // Seeded from random_device unless --seed is given; a --seed that does not parse leaves seed
    // empty and ends the run.
    std::optional<std::uint64_t> seed = std::random_device{}();
    if (const auto text = parsed->option("--seed")) seed = parseSeed(*text);
    if (!seed) return failure("draw", "the seed must be a number");

    const BaseFolder folder{parsed->positional[0]};
    std::vector<BaseFile> bases = listQuestionBases({&folder, 1});
    SeededRandom random(*seed);
    // Any outcome other than Drawn ends the run with game.message.
    const DrawnGame game = loadqwest(bases, random);
    if (game.outcome != DrawnGame::Outcome::Drawn) return failure("draw", game.message);
    // The chosen base goes to stderr, so stdout holds only the question lines.
    std::cerr << "base: " << utf8Path(game.chosenFile.filename()) << "\n";
    int level = 0;
    for (const QuestionRecord& q : game.questions) {
        std::cout << ++level;
        for (const std::string* text :
             {&q.Question, &q.AnswerA, &q.AnswerB, &q.AnswerC, &q.AnswerD}) {
            // Texts are stored in Windows-1251 and converted to UTF-8 for printing.
            std::cout << "\t" << cp1251ToUtf8(*text);
        }
        // int{} prints the byte fields as numbers rather than as characters.
        std::cout << "\t" << int{q.CorrectAnswer} << "\t" << int{q.QuestionFontSize} << "\t"
                  << int{q.AnswerFontSize} << "\n";
    }
    return 0;
}

} // namespace

Command drawCommand() {
    return {
        "draw",
        "draw the 15 questions of one game",
        "Usage: kvadrella-tool draw DATA_DIR [--seed N]\n"
        "Chooses a base of DATA_DIR by weight and draws one question per level, as a game start\n"
        "does. Prints one line per level: level, question, answers A to D, the correct answer's\n"
        "code (231 = A .. 234 = D), question and answer font sizes, tab-separated. The chosen\n"
        "base goes to stderr. The same seed gives the same game.\n",
        runDraw,
    };
}

} // namespace kv::tool
