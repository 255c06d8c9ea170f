// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_source.h"
#include "run_command.h"

#include "data/file_io.h"
#include "temp_folder.h"

#include <map>
#include <sstream>

namespace kv::tool {
namespace {

// Builds a full source with perLevel questions on each of the 15 levels, starting with a comment
// line. Only level 1 has a size line, the right answer is always the third, and one blank line
// parts the questions of a level.
std::string source(int perLevel) {
    std::string text = "# written by hand\nkey: Kq7-Zebra ring 42\n";
    for (int level = 1; level <= 15; ++level) {
        text += "\nlevel: " + std::to_string(level) + "\n";
        if (level == 1) text += "size: 14 12\n";
        for (int n = 1; n <= perLevel; ++n) {
            if (n > 1) text += "\n";
            text += "? Вопрос " + std::to_string(level) + "." + std::to_string(n) +
                    "\n- один\n- два\n+ три\n- четыре\n";
        }
    }
    return text;
}

// Compile a source, count it, draw a game from it and dump it back unchanged.
TEST(ToolCommands, CompileCountDrawDump) {
    TempFolder folder;
    const std::string text = source(2);
    // The comment line is cut off so that the file is exactly what dump must give back at the end
    // of the test.
    const auto src = folder.write("main.txt", text.substr(text.find("key:")));
    const std::string base = (folder.path() / "data" / "main.vbf").string();
    // count and draw are given the data folder, not the file, so the base is written inside a
    // folder made here.
    std::filesystem::create_directories(folder.path() / "data");
    // No --key is given, so the key comes from the source's key line.
    ASSERT_EQ(run(compileCommand(), {base, src.string()}).status, 0);
    const auto bytes = readFileBytes(base);

    const Outcome count = run(countCommand(), {(folder.path() / "data").string()});
    EXPECT_EQ(count.status, 0);
    // 15 levels with two questions each give 30.
    EXPECT_EQ(count.out, "Сейчас в базе 30 вопросов.\n");

    // draw prints 15 lines. A drawn line ends with the four answers, then 233 for the marked third
    // answer, then the sizes 14 12 that every level keeps from level 1. The same seed must repeat
    // the same draw.
    const Outcome draw = run(drawCommand(), {(folder.path() / "data").string(), "--seed", "9"});
    EXPECT_EQ(draw.status, 0);
    EXPECT_EQ(std::count(draw.out.begin(), draw.out.end(), '\n'), 15);
    EXPECT_NE(draw.out.find("\tодин\tдва\tтри\tчетыре\t233\t14\t12\n"), std::string::npos);
    EXPECT_EQ(run(drawCommand(), {(folder.path() / "data").string(), "--seed", "9"}).out, draw.out);

    // dump must give back the source byte for byte. That fixes the layout: a blank line before
    // each level and between questions, and a size line only at level 1.
    const Outcome dump = run(dumpCommand(), {base});
    EXPECT_EQ(dump.status, 0);
    EXPECT_EQ(dump.out, *readFileBytes(src));

    // Compiling again, with the same key now given by option, must give the same bytes as the
    // first compile.
    ASSERT_EQ(run(compileCommand(), {base, src.string(), "--key", "Kq7-Zebra ring 42"}).status, 0);
    EXPECT_EQ(readFileBytes(base), bytes) << "compiling is deterministic";
}

TEST(ToolCommands, CompileRefusesProblemsAndCheckNamesThem) {
    TempFolder folder;
    // This source has only level 1. It parses, but the whole-base check fails because levels 2 to
    // 15 are empty.
    const auto src = folder.write("bad.txt", "level: 1\nsize: 9 9\n? Q\n+ a\n- b\n- c\n- d\n");
    const std::string base = (folder.path() / "bad.vbf").string();
    // compile tells its problems on stderr, returns status 1 and writes no base file.
    const Outcome compile = run(compileCommand(), {base, src.string(), "--seed", "1"});
    EXPECT_EQ(compile.status, 1);
    EXPECT_NE(compile.err.find("level 2 has no questions"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(base));

    // check of the same source lists the problems on stdout instead, and goes on through the last
    // empty level.
    const Outcome check = run(checkCommand(), {src.string()});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("level 15 has no questions"), std::string::npos);

    // A passing check ends with the path, OK and the question count: here 15, one per level.
    const auto good = folder.write("good.txt", source(1));
    const Outcome checkGood = run(checkCommand(), {good.string()});
    EXPECT_EQ(checkGood.status, 0);
    EXPECT_TRUE(checkGood.out.ends_with("\n" + good.string() + ": OK, 15 questions\n"));
}

// Four questions a level. Each token of a level's spec is one question: its right letter,
// then N for number answers in ascending order, U for numbers out of order, L for a right
// answer strictly the longest. Levels 1-4 hold one number question each, right in places
// 1-4; level 7 has one longest right answer.
std::string tellSource(const std::map<int, std::string>& changed) {
    // The defaults give levels 1 to 4 one number question each, right in places 1 to 4, and give
    // level 7 one strictly longest right answer. A changed entry replaces a level's whole spec.
    std::map<int, std::string> levels = {
        {1, "AN B C D"}, {2, "A BN C D"}, {3, "A B CN D"}, {4, "A B C DN"}, {7, "AL B C D"}};
    for (const auto& [level, spec] : changed)
        levels[level] = spec;
    // One size line before the first level serves all 15 levels, since they all sit in one file.
    std::string text = "size: 14 12\n";
    for (int level = 1; level <= 15; ++level) {
        text += "level: " + std::to_string(level) + "\n";
        // A level without a spec gets A B C D, so each letter is right once. That is the 25 %
        // every row expects for level 15.
        std::istringstream tokens(levels.contains(level) ? levels[level] : "A B C D");
        int n = 0;
        for (std::string token; tokens >> token;) {
            // Plain answers all have two letters, so no answer is the longest unless L turns the
            // right one into four letters.
            std::vector<std::string> answers = {"аа", "бб", "вв", "гг"};
            if (token.find('N') != std::string::npos)
                answers = {"10 км", "20 км", "30 км", "40 км"};
            // U swaps the first two numbers, so the pair 20, 10 descends.
            if (token.find('U') != std::string::npos)
                answers = {"20 км", "10 км", "30 км", "40 км"};
            // The token's first letter picks the right answer: A is 0, up to D as 3.
            const int right = token[0] - 'A';
            if (token.find('L') != std::string::npos) answers[right] = "дддд";
            text += "? Вопрос " + std::to_string(level) + "." + std::to_string(++n) + "\n";
            for (int a = 0; a < 4; ++a)
                text += (a == right ? "+ " : "- ") + answers[a] + "\n";
        }
    }
    return text;
}

// check --limits-from N fails a base whose tells break a limit and names each breach; a share
// over fewer than N questions is not judged, the order of the numbers always is.
TEST(ToolCommands, CheckEnforcesTheTellLimits) {
    // With level 5 as "A A C D", A is right in 2 of 4 questions (50 %) and B in none (0 %), both
    // outside 20-30 %. C and D, at 25 %, pass.
    const std::map<int, std::string> letters = {{5, "A A C D"}};
    const struct {
        const char* name;
        std::map<int, std::string> levels;
        std::vector<std::string> options;
        std::vector<std::string> problems;
    } rows[] = {
        {"passes", {}, {"--limits-from", "4"}, {}},
        {"letters",
         letters,
         {"--limits-from", "4"},
         {"level 5: the right answer is A in 2 of 4 questions (50.0 %), outside 20-30 %",
          "level 5: the right answer is B in 0 of 4 questions (0.0 %), outside 20-30 %"}},
        {"longest",
         {{7, "AL BL C D"}},
         {"--limits-from", "4"},
         {"level 7: the right answer is strictly the longest in 2 of 4 questions (50.0 %), "
          "more than 30 %"}},
        {"places",
         {{1, "A BN C D"}, {3, "A BN C D"}, {4, "A BN C D"}},
         {"--limits-from", "4"},
         {"number answers: the right one is in place 1 in 0 of 4 questions (0.0 %), outside "
          "15-35 %",
          "number answers: the right one is in place 2 in 4 of 4 questions (100.0 %), outside "
          "15-35 %",
          "number answers: the right one is in place 3 in 0 of 4 questions (0.0 %), outside "
          "15-35 %",
          "number answers: the right one is in place 4 in 0 of 4 questions (0.0 %), outside "
          "15-35 %"}},
        {"order",
         {{2, "A BU C D"}},
         {"--limits-from", "5"},
         {"src.txt:29: the numbers are not in ascending order"}},
        {"small level", letters, {"--limits-from", "5"}, {}},
        {"not enforced", letters, {}, {}},
    };
    TempFolder folder;
    for (const auto& row : rows) {
        // Every row writes the same src.txt afresh, so each check sees only that row's levels.
        const auto src = folder.write("src.txt", tellSource(row.levels)).string();
        auto args = row.options;
        args.push_back(src);
        const Outcome check = run(checkCommand(), args);
        EXPECT_EQ(check.status, row.problems.empty() ? 0 : 1) << row.name;
        // The figures are printed for every row, whether or not a limit is broken.
        EXPECT_NE(check.out.find(src + ": level 15: 4 questions, right A 25.0 %"),
                  std::string::npos)
            << row.name << ": the figures are printed in any case";
        std::vector<std::string> problems;
        std::istringstream lines(check.out);
        for (std::string line; std::getline(lines, line);) {
            // Figure lines start with the path and ": ". A problem told at a line has a colon and
            // a number after the path instead, so this filter keeps it as a problem.
            if (!line.starts_with(src + ": ")) problems.push_back(line);
        }
        // Problems must match in number and in order, each by substring.
        ASSERT_EQ(problems.size(), row.problems.size()) << row.name << "\n" << check.out;
        for (std::size_t i = 0; i < problems.size(); ++i)
            EXPECT_NE(problems[i].find(row.problems[i]), std::string::npos) << row.name;
    }

    // check also takes a compiled base. Level 5's letter breach is found there too, printed on its
    // own line without the path.
    const auto src = folder.write("letters.txt", tellSource(letters)).string();
    const auto base = (folder.path() / "letters.vbf").string();
    ASSERT_EQ(run(compileCommand(), {base, src, "--seed", "1"}).status, 0);
    const Outcome check = run(checkCommand(), {"--limits-from", "4", base});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("\nlevel 5: the right answer is A in 2 of 4"), std::string::npos);
    // A limit of 0 is refused with status 2, which differs from the status 1 of a failed check.
    EXPECT_EQ(run(checkCommand(), {"--limits-from", "0", src}).status, 2);
}

// count: the status line on stdout, each damaged base's message on stderr, status 1.
TEST(ToolCommands, CountReportsDamagedBases) {
    TempFolder folder;
    // A file that is not a base still lets count print its line with 0 questions. The file's name
    // goes to stderr in the damage message, and count returns status 1.
    folder.write("data/x.vbf", "garbage");
    const Outcome count = run(countCommand(), {(folder.path() / "data").string()});
    EXPECT_EQ(count.status, 1);
    EXPECT_EQ(count.out, "Сейчас в базе 0 вопросов.\n");
    EXPECT_NE(count.err.find("(x.vbf)- файл поврежден"), std::string::npos);
}

TEST(ToolCommands, SettingsPrintsEveryField) {
    TempFolder folder;
    // Only Width and Scale are given. Scale=90 under [Game] shows in the output, while Width stays
    // 1024 despite the value under [Screen]. Every field is printed, given or not.
    const auto ini = folder.write("option.ini", "[Screen]\nWidth=1280\n[Game]\nScale=90\n");
    EXPECT_EQ(run(settingsCommand(), {ini.string()}).out,
              "FullScreen=0\nWidth=1024\nHeight=600\nBits=16\nTextAll=16777215\n"
              "TextEnter=16777215\nTextActivate=1297659\nButton=0\nButtonEnter=1297659\n"
              "ButtonActivate=1036175\nSound=1\nFontSize=0\nScale=90\nAutoScale=1\n");
}

const std::filesystem::path kTestData = KV_TEST_DATA;

// The players of a folder in table order, and the rating screen's rows.
TEST(ToolCommands, PlayersAndRating) {
    const std::string folder = (kTestData / "players").string();
    // players keeps table order. rating reorders the same players so that the fourth column falls
    // from 64000 to 0, and shows its last column with three decimals.
    EXPECT_EQ(run(playersCommand(), {folder}).out,
              "1\tAnn\t2\t64000\t32000\n2\tАэлита\t4\t100\t25\n3\tМария\t1\t0\t0\n"
              "4\tМихаил\t3\t1500\t500\n");
    EXPECT_EQ(run(ratingCommand(), {folder}).out,
              "1\tAnn\t2\t64000\t3.200\n2\tМихаил\t3\t1500\t0.050\n3\tАэлита\t4\t100\t0.003\n"
              "4\tМария\t1\t0\t0.000\n");
}

// A command that cannot do its work says why on stderr and fails, instead of printing nothing
// (or a bare count) as if all were well.
TEST(ToolCommands, FailuresAreToldAndFail) {
    TempFolder folder;
    // Each path stands for one way to fail: nothing there, a file where a folder is wanted, and a
    // file that holds no archive.
    const std::string missing = (folder.path() / "missing").string();
    const std::string file = folder.write("not-a-folder", "x").string();
    const std::string text = folder.write("text.vah", "no archive at all").string();
    const std::string out = (folder.path() / "out").string();
    const struct {
        const Command command;
        std::vector<std::string> args;
        std::string named; // what stderr names
    } rows[] = {
        {playersCommand(), {missing}, missing}, {playersCommand(), {file}, file},
        {ratingCommand(), {missing}, missing},  {ratingCommand(), {file}, file},
        {unpackCommand(), {text, out}, text},   {unpackCommand(), {missing, out}, missing},
    };
    for (const auto& row : rows) {
        const Outcome outcome = run(row.command, row.args);
        // Labels any failure below with the command's name and its first argument.
        SCOPED_TRACE(std::string(row.command.name) + " " + row.args[0]);
        EXPECT_EQ(outcome.status, 1);
        // stderr must name the path that failed, followed by ": ".
        EXPECT_NE(outcome.err.find(row.named + ": "), std::string::npos) << outcome.err;
    }
    // An existing but empty players folder succeeds and prints nothing to either stream.
    std::filesystem::create_directory(folder.path() / "players");
    const Outcome empty = run(playersCommand(), {(folder.path() / "players").string()});
    EXPECT_EQ(empty.status, 0) << "an empty players folder is no failure";
    EXPECT_EQ(empty.out + empty.err, "");
}

// A catalogue built from its source equals one made outside the program, byte for byte.
TEST(ToolCommands, BuildCatalogueAndListIt) {
    TempFolder folder;
    // The second present gives its lines in another order and with CRLF endings, and the comment
    // and the blank line are skipped. The result must still match the reference file byte for
    // byte.
    const auto src =
        folder.write("shop.txt", "# the shop\n"
                                 "present: Обои «Зима»\n"
                                 "price: 5000\n"
                                 "file: winter.vah\n"
                                 "description: Двенадцать картинок для рабочего стола\n"
                                 "\n"
                                 "present: Мелодии\r\n"
                                 "description: Звуки для телефона\r\n"
                                 "file: tunes.vah\r\n"
                                 "price: 120000\r\n");
    const auto out = folder.path() / "presentinfo.vbf";
    ASSERT_EQ(run(buildCatalogueCommand(), {src.string(), out.string()}).status, 0);
    EXPECT_EQ(readFileBytes(out), readFileBytes(kTestData / "shop" / "presentinfo.vbf"));
    // catalogue lists each present's number, name, price, file and description, in source order.
    EXPECT_EQ(run(catalogueCommand(), {out.string()}).out,
              "1\tОбои «Зима»\t5000\twinter.vah\tДвенадцать картинок для рабочего стола\n"
              "2\tМелодии\t120000\ttunes.vah\tЗвуки для телефона\n");
}

TEST(ToolCommands, BuildCatalogueRefusesProblems) {
    const struct {
        const char* source;
        const char* problem;
    } rows[] = {
        {"price: 5\n", "s:1: expected a \"present:\" line first"},
        {"present: a\nprice: 5\nfile: x.vah\n", "s:1: a present needs price:, file: and"},
        {"present: a\nprice: -5\nfile: x\ndescription:\n", "s:2: the price must be"},
        {"present: a\nprice: 5\nfile: ../x\ndescription:\n", "s:3: the file must be a bare"},
        {"present: a\nprice: 5\nprice: 6\n", "s:3: the line is given twice"},
        {"present: 日本\n", "s:1: the text holds a control character or one Windows-1251"},
        {"presents: a\n", "s:1: expected a \"present:\" line first"},
    };
    // Only the first problem of each row is checked. An unknown key such as "presents:" is told
    // like a missing present line. A present without all its fields is told at its own "present:"
    // line.
    for (const auto& row : rows) {
        std::vector<std::string> problems;
        parseCatalogueSource(row.source, "s", problems);
        ASSERT_FALSE(problems.empty()) << row.source;
        EXPECT_TRUE(problems[0].starts_with(row.problem)) << problems[0];
    }
    // Thirteen complete presents all parse and all 13 come back. One problem, with no line number,
    // reports that there are more than 12.
    std::string thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen += "present: p\nprice: 1\nfile: f\ndescription: d\n";
    std::vector<std::string> problems;
    EXPECT_EQ(parseCatalogueSource(thirteen, "s", problems).size(), 13u);
    EXPECT_EQ(problems, std::vector<std::string>{"s: more than 12 presents"});
}

} // namespace
} // namespace kv::tool
