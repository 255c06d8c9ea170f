// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/field_cipher.h"
#include "data/question_base.h"
#include "scripted_random.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// baseWithCounts stores this as each base's key, and rawBase writes it as the header's value and
// encodes every later field with it.
constexpr std::string_view kKey = "Test key 42";

// Each answer repeats the question text with its letter, so every record is distinct and a
// comparison shows when a question came from the wrong level or place; the correct answer defaults
// to kAnswerB and the last two values are 14 and 12.
QuestionRecord question(const std::string& text, std::uint8_t correct = kAnswerB) {
    return {text, text + " A", text + " B", text + " C", text + " D", correct, 14, 12};
}

// A base with the given number of questions per level, named "L<level>Q<n>".
QuestionBase baseWithCounts(const std::vector<int>& counts) {
    QuestionBase base;
    base.key = kKey;
    // Levels past counts.size() stay empty and names are 1-based, so {3, 0, 2} gives L1Q1 to L1Q3,
    // nothing for level 2, then L3Q1 and L3Q2.
    for (std::size_t level = 0; level < counts.size(); ++level) {
        for (int n = 1; n <= counts[level]; ++n)
            base.levels[level].push_back(
                question("L" + std::to_string(level + 1) + "Q" + std::to_string(n)));
    }
    return base;
}

QuestionBase fullBase(int perLevel) {
    // Every one of the kLevelCount levels gets perLevel questions; with the 15 levels the tests
    // below rely on, fullBase(2) holds 30.
    return baseWithCounts(std::vector<int>(kLevelCount, perLevel));
}

// Fields written by hand, for files the writer would never produce.
std::string rawBase(std::initializer_list<std::string> fields) {
    FieldWriter out;
    // The header comes first, then the given fields in order with no check at all, so counts and
    // question fields can be put out of place on purpose.
    out.write2(kQuestionBaseHeaderKey, kKey);
    for (const std::string& field : fields)
        out.write2(kKey, field);
    return out.bytes();
}

TEST(QuestionBase, WritesAndReadsBackEveryField) {
    QuestionBase base = fullBase(2);
    // The fifth level's second question gets Cyrillic text, kAnswerD and a 255, so non-ASCII text
    // and the top byte value must survive the round trip.
    base.levels[4][1] = {"Ёлка?", "а", "б", "в", "г", kAnswerD, 20, 255};
    const std::string bytes = writeQuestionBase(base);
    EXPECT_EQ(readQuestionBase(bytes), base);
    // 15 levels of 2 questions each.
    EXPECT_EQ(countQuestions(bytes), 30);
}

// Counts add up as they are, zero and negative ones included; a count of 0 reads no fields.
TEST(QuestionBase, CountAddsTheLevelCounts) {
    EXPECT_EQ(countQuestions(writeQuestionBase(baseWithCounts({3, 0, 2}))), 5);
    // Fifteen counts, one per level: -4, thirteen zeros and 7 sum to 3, and the 7 questions of the
    // last level are never written.
    std::initializer_list<std::string> fields = {"-4", "0", "0", "0", "0", "0", "0", "0",
                                                 "0",  "0", "0", "0", "0", "0", "7"};
    EXPECT_EQ(countQuestions(rawBase(fields)), 3) << "the last level's questions may be cut off";
}

TEST(QuestionBase, DamagedBasesThrow) {
    struct Row {
        const char* name;
        std::string bytes;
    } rows[] = {
        {"empty file", ""},
        {"a count that is no number", rawBase({"3a"})},
        {"the file ends before level 2",
         rawBase({"1", "q", "a", "b", "c", "d", "231", "14", "12"})},
        {"a length that is no number", " 27 x"},
        {"a huge count past the end", rawBase({"2147483647"})},
    };
    for (const auto& row : rows) {
        // Both the counting pass and the full read must throw DataError on each row; the INT_MAX
        // count belongs to a file that holds no question at all.
        EXPECT_THROW(countQuestions(row.bytes), DataError) << row.name;
        EXPECT_THROW(readQuestionBase(row.bytes), DataError) << row.name;
    }
}

// One draw per level, Random(C) + 1 picks the question; numbers keep their lowest 8 bits.
TEST(QuestionBase, DrawTakesTheDrawnQuestionOfEachLevel) {
    QuestionBase base = fullBase(3);
    // The first level keeps a single question, so its draw bound becomes 1 while every other
    // level's is 3.
    base.levels[0] = {question("only")};
    const std::string bytes = writeQuestionBase(base);
    // Draws are 0-based: level 1 draws 0, level 2 draws 1 and the rest draw 2, picking the first,
    // second and third question.
    std::vector<int> draws(kLevelCount, 2);
    draws[0] = 0;
    draws[1] = 1;
    ScriptedRandom random(draws);
    const GameQuestions game = drawQuestions(bytes, random);
    // One bound per level, each the level's question count, in level order.
    EXPECT_EQ(random.bounds(), std::vector<int>({1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(game[0].Question, "only");
    EXPECT_EQ(game[1], question("L2Q2"));
    EXPECT_EQ(game[14], question("L15Q3"));

    FieldWriter out;
    out.write2(kQuestionBaseHeaderKey, kKey);
    // Every level holds one question whose correct answer is 300 and whose sizes are -1 and 232,
    // values a single unsigned byte cannot hold as they stand.
    for (int level = 0; level < kLevelCount; ++level)
        for (const char* field : {"1", "q", "a", "b", "c", "d", "300", "-1", "232"})
            out.write2(kKey, field);
    ScriptedRandom zeros(std::vector<int>(kLevelCount, 0));
    // All levels are alike, so level 8's record stands for every one of them.
    const QuestionRecord drawn = drawQuestions(out.bytes(), zeros)[7];
    // 300 keeps its lowest 8 bits, 300 - 256 = 44; -1 becomes 255 and 232 stays as it is.
    EXPECT_EQ(drawn.CorrectAnswer, 44);
    EXPECT_EQ(drawn.QuestionFontSize, 255);
    EXPECT_EQ(drawn.AnswerFontSize, 232);
}

// A level without questions takes the following fields out of place and fails.
TEST(QuestionBase, DrawFromAnEmptyLevelFails) {
    QuestionBase base = fullBase(1);
    // Level 4 now has a count of 0, so the fifth level's fields sit where its drawn question would
    // be read.
    base.levels[3].clear();
    ScriptedRandom random(std::vector<int>(kLevelCount, 0));
    EXPECT_THROW(drawQuestions(writeQuestionBase(base), random), DataError);
}

// With weights w, the draw r picks the first file whose running total reaches r.
TEST(QuestionBase, ChoiceFollowsTheRunningTotalOfWeights) {
    const std::vector<std::int64_t> weights = {10, 20};
    int firstChosen = 0;
    // The bound is the total weight 30, and r runs over all of its values 0 to 29.
    for (int r = 0; r < 30; ++r) {
        ScriptedRandom random({r});
        const std::size_t chosen = chooseBaseFile(weights, random);
        EXPECT_EQ(random.bounds(), std::vector<int>{30});
        // Running totals are 10 and 30; r = 10 still reaches the first total, so file 0 takes r =
        // 0 to 10, eleven draws, one more than its weight.
        EXPECT_EQ(chosen, r <= 10 ? 0u : 1u) << "r = " << r;
        firstChosen += chosen == 0;
    }
    EXPECT_EQ(firstChosen, 11);

    // Running totals per row: {0, 3, 4} gives 0, 3, 7 and r = 1 first reaches 3; {2, 0, 3} gives
    // 2, 2, 5, so r = 3 picks file 2 and r = 2 file 0; {1, 1, 1} gives 1, 2, 3 and r = 2 picks
    // file 1; with all weights 0, r = 0 reaches the first total.
    struct Row {
        std::vector<std::int64_t> weights;
        int r;
        std::size_t chosen;
    } rows[] = {
        {{5}, 4, 0},       {{0, 0, 0}, 0, 0}, {{0, 3, 4}, 1, 1},
        {{2, 0, 3}, 3, 2}, {{2, 0, 3}, 2, 0}, {{1, 1, 1}, 2, 1},
    };
    for (const auto& row : rows) {
        ScriptedRandom random({row.r});
        EXPECT_EQ(chooseBaseFile(row.weights, random), row.chosen) << "r = " << row.r;
    }
    // Weights come from byte sizes: 127 bytes weigh 0 and 2560 bytes weigh 20.
    EXPECT_EQ(baseFileWeight(127), 0);
    EXPECT_EQ(baseFileWeight(2560), 20);
}

// Start-up counts the bases in name order and names every damaged one.
TEST(QuestionBase, StartupCountOfADataFolder) {
    TempFolder folder;
    const BaseFolder data{folder.path() / "data"};
    // The data folder does not exist yet; that gives the no-bases message alone, not the
    // unreadable-folder one.
    EXPECT_EQ(countQuestionBases({&data, 1}).errors,
              std::vector<std::string>{std::string(kNoQuestionBasesMessage)});

    folder.write("data/b.vbf", writeQuestionBase(fullBase(2)));
    folder.write("data/A.vbf", writeQuestionBase(fullBase(1)));
    folder.write("data/c.vbf", "broken");
    // An empty file is damaged just like the one holding "broken".
    folder.write("data/Ж.vbf", "");
    // Not a .vbf file, so it is neither listed nor reported.
    folder.write("data/notes.txt", "ignored");
    const QuestionBaseCount count = countQuestionBases({&data, 1});
    std::vector<std::string> names;
    for (const BaseFile& base : count.files)
        names.push_back(base.shownName());
    // Damaged files stay in the listing; case is ignored and Latin names come before Cyrillic
    // ones.
    EXPECT_EQ(names, (std::vector<std::string>{"A.vbf", "b.vbf", "c.vbf", "Ж.vbf"}));
    // Only the good bases count: 15 from A.vbf and 30 from b.vbf.
    EXPECT_EQ(count.totalQuestions, 45);
    EXPECT_FALSE(count.startupMayGoOn());
    // Damaged bases of this folder are errors that stop start-up, in name order and each named by
    // file name alone; the first message is spelled out, the second comes from damagedBaseMessage.
    EXPECT_EQ(count.errors,
              (std::vector<std::string>{
                  "Ошибка чтения файла базы данных вопросов (c.vbf)- файл поврежден или имеет "
                  "неизвестный формат! Повторная установка приложения может исправить эту "
                  "проблему.",
                  damagedBaseMessage("Ж.vbf")}));
    // Nothing is left out, as no user folder is given.
    EXPECT_TRUE(count.leftOut.empty());
    EXPECT_EQ(questionCountStatus(45), "Сейчас в базе 45 вопросов.");
}

// The program's and the user's bases are one listing in name order; a user base named like a
// program base is listed too, after it.
TEST(QuestionBase, ProgramAndUserBasesAreListedTogether) {
    TempFolder folder;
    folder.write("program/b.vbf", "");
    folder.write("program/D.vbf", "");
    folder.write("user/a.vbf", "");
    folder.write("user/B.vbf", "");
    folder.write("user/c.vbf", "");
    folder.write("user/d.vbf", "");
    // The bool marks a user folder.
    const BaseFolder folders[] = {{folder / "program", false}, {folder / "user", true}};
    // Names are compared ignoring case, then by bytes: B.vbf precedes b.vbf and D.vbf precedes
    // d.vbf, whichever folder each one is in.
    const std::vector<BaseFile> expected = {
        {folder / "user/a.vbf", true},     {folder / "user/B.vbf", true},
        {folder / "program/b.vbf", false}, {folder / "user/c.vbf", true},
        {folder / "program/D.vbf", false}, {folder / "user/d.vbf", true},
    };
    EXPECT_EQ(listQuestionBases(folders), expected);

    // user/b.vbf now has exactly the name of program/b.vbf; both are kept, the program's first.
    folder.write("user/b.vbf", "");
    const std::vector<BaseFile> sameName = listQuestionBases(folders);
    ASSERT_EQ(sameName.size(), 7u);
    EXPECT_EQ(sameName[2], (BaseFile{folder / "program/b.vbf", false}));
    EXPECT_EQ(sameName[3], (BaseFile{folder / "user/b.vbf", true}));
}

// A damaged user base is told by its path and left out; the program goes on with the rest.
// Only when nothing usable is left does the lack of bases end it.
TEST(QuestionBase, DamagedUserBasesAreLeftOut) {
    TempFolder folder;
    // The same file name in both folders: both bases count, 15 + 30 = 45.
    folder.write("program/main.vbf", writeQuestionBase(fullBase(1)));
    folder.write("user/main.vbf", writeQuestionBase(fullBase(2)));
    folder.write("user/bought.vbf", "broken");
    const BaseFolder folders[] = {{folder / "program", false}, {folder / "user", true}};
    const QuestionBaseCount count = countQuestionBases(folders);
    EXPECT_TRUE(count.startupMayGoOn());
    EXPECT_EQ(count.totalQuestions, 45);
    EXPECT_EQ(count.files, (std::vector<BaseFile>{{folder / "program/main.vbf", false},
                                                  {folder / "user/main.vbf", true}}));
    // A damaged user base is named by its full path, and its message says it was skipped instead
    // of asking for a new installation.
    const std::string path = (folder / "user/bought.vbf").string();
    EXPECT_EQ(count.leftOut,
              std::vector<std::string>{"Ошибка чтения файла базы данных вопросов (" + path +
                                       ")- файл поврежден или имеет неизвестный формат! Эта база "
                                       "вопросов пропущена."});

    // This program folder does not exist, and once main.vbf is removed the only user base is the
    // broken one.
    const BaseFolder onlyUser[] = {{folder / "empty", false}, {folder / "user", true}};
    std::filesystem::remove(folder / "user/main.vbf");
    const QuestionBaseCount none = countQuestionBases(onlyUser);
    EXPECT_EQ(none.leftOut.size(), 1u);
    // The broken base is still left out, and with no usable base left the no-bases error ends
    // start-up.
    EXPECT_EQ(none.errors, std::vector<std::string>{std::string(kNoQuestionBasesMessage)});
    EXPECT_TRUE(none.files.empty());
}

TEST(QuestionBase, StartupCountOfAnUnreadableDataFolderOrBase) {
    // The program's data folder that cannot be listed has its own message and nothing else; a
    // user's folder that cannot be listed is told and left out; a base that cannot be read is
    // a damaged one.
    TempFolder folder;
    // A link named data that points to itself, so the folder cannot be listed, which is not the
    // same as missing.
    std::filesystem::create_symlink("data", folder.path() / "data");
    const BaseFolder data{folder / "data"};
    const QuestionBaseCount unreadable = countQuestionBases({&data, 1});
    // Only the unreadable-folder message is given; no no-bases message is added to it.
    EXPECT_TRUE(unreadable.dataFolderUnreadable);
    EXPECT_EQ(unreadable.errors,
              std::vector<std::string>{std::string(kUnreadableDataFolderMessage)});

    folder.write("bases/a.vbf", writeQuestionBase(fullBase(1)));
    // A self-link stays listed, reading it fails, and it is reported as damaged by its file name.
    std::filesystem::create_symlink("b.vbf", folder.path() / "bases/b.vbf");
    const BaseFolder bases{folder / "bases"};
    const QuestionBaseCount count = countQuestionBases({&bases, 1});
    EXPECT_FALSE(count.dataFolderUnreadable);
    EXPECT_EQ(count.totalQuestions, 15);
    EXPECT_EQ(count.errors, std::vector<std::string>{damagedBaseMessage("b.vbf")});

    std::filesystem::remove(folder / "bases/b.vbf");
    // The looping folder now serves as a user folder: failing to list it leaves it out with a
    // message instead of setting dataFolderUnreadable.
    const BaseFolder withUsers[] = {{folder / "bases", false}, {folder / "data", true}};
    const QuestionBaseCount users = countQuestionBases(withUsers);
    EXPECT_FALSE(users.dataFolderUnreadable);
    EXPECT_TRUE(users.startupMayGoOn());
    EXPECT_EQ(users.totalQuestions, 15);
    EXPECT_EQ(users.leftOut,
              std::vector<std::string>{unreadableUserFolderMessage(folder / "data")});
}

TEST(QuestionBase, LoadqwestDrawsFromTheChosenFile) {
    TempFolder folder;
    QuestionBase small = fullBase(1), large = fullBase(1);
    small.levels[0][0].Question = "small";
    large.levels[0][0].Question = "large";
    // The extra question in large's second level makes its file longer.
    large.levels[1].push_back(question("padding to weigh more"));
    const std::string smallBytes = writeQuestionBase(small);
    const std::string largeBytes = writeQuestionBase(large);
    const auto a = folder.write("data/a.vbf", smallBytes);
    const auto b = folder.write("data/b.vbf", largeBytes);
    // No user flag is given, so these are program bases.
    std::vector<BaseFile> files = {{a}, {b}};
    // Weights are int64 while the script holds ints; the first bound must be their sum.
    const int weightA = static_cast<int>(baseFileWeight(smallBytes.size()));
    const int sum = weightA + static_cast<int>(baseFileWeight(largeBytes.size()));

    std::vector<int> draws(kLevelCount, 0);
    // The first draw chooses the file: weightA + 1 lies past a's running total, so b is chosen;
    // then one 0 per level picks each level's first question.
    draws.insert(draws.begin(), weightA + 1);
    ScriptedRandom random(draws);
    const DrawnGame game = loadqwest(files, random);
    EXPECT_EQ(game.outcome, DrawnGame::Outcome::Drawn);
    EXPECT_EQ(game.chosenFile, b);
    EXPECT_EQ(game.questions[0].Question, "large");
    EXPECT_EQ(random.bounds().front(), sum);

    // With a.vbf rewritten with bad bytes, a draw of 0 reaches a's running total, so the damaged
    // program base is chosen and named by its file name.
    folder.write("data/a.vbf", "damaged");
    ScriptedRandom first({0});
    const DrawnGame damaged = loadqwest(files, first);
    EXPECT_EQ(damaged.outcome, DrawnGame::Outcome::Damaged);
    EXPECT_EQ(damaged.message, damagedBaseMessage("a.vbf"));

    std::filesystem::remove(b);
    ScriptedRandom none({});
    // With b gone, loadqwest reports Unavailable while its script holds no draw.
    EXPECT_EQ(loadqwest(files, none).outcome, DrawnGame::Outcome::Unavailable);
    EXPECT_EQ(files.size(), 2u) << "program bases stay listed";
}

// A user base that is damaged or gone when a game starts is told, left out of the listing, and
// the game does not start; the next start draws from the rest.
TEST(QuestionBase, LoadqwestLeavesOutAUserBaseThatFails) {
    TempFolder folder;
    const auto program = folder.write("program/main.vbf", writeQuestionBase(fullBase(1)));
    // 4096 bytes of 'x' form no valid base.
    const auto broken = folder.write("user/broken.vbf", std::string(4096, 'x'));
    // Never written, so this user base is missing.
    const auto gone = folder / "user/gone.vbf";
    std::vector<BaseFile> files = {{broken, true}, {gone, true}, {program, false}};

    ScriptedRandom unused({});
    // Although broken comes first, the missing base is found with no draw: it is reported by
    // leftOutBaseMessage, taken out of the listing, and no game starts.
    const DrawnGame vanished = loadqwest(files, unused);
    EXPECT_EQ(vanished.outcome, DrawnGame::Outcome::Unavailable);
    EXPECT_EQ(vanished.message, leftOutBaseMessage(gone));
    EXPECT_EQ(files, (std::vector<BaseFile>{{broken, true}, {program, false}}));

    ScriptedRandom first({0});
    // The draw 0 chooses broken; a damaged user base gives Unavailable instead of Damaged and,
    // unlike a program base in the test above, is removed from the listing.
    const DrawnGame damaged = loadqwest(files, first);
    EXPECT_EQ(damaged.outcome, DrawnGame::Outcome::Unavailable);
    EXPECT_EQ(damaged.chosenFile, broken);
    EXPECT_EQ(damaged.message, leftOutBaseMessage(broken));
    EXPECT_EQ(files, (std::vector<BaseFile>{{program, false}}));

    // One draw to choose the file and one per level.
    ScriptedRandom next(std::vector<int>(kLevelCount + 1, 0));
    EXPECT_EQ(loadqwest(files, next).outcome, DrawnGame::Outcome::Drawn);
}

} // namespace
} // namespace kv
