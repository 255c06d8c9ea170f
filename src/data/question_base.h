#pragma once

#include "data/question_record.h"
#include "data/random_source.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// A question base: the header field (the file key under kQuestionBaseHeaderKey), then for each
// of the 15 levels a count field and that many questions of 8 fields, all under the file key.
inline constexpr std::string_view kQuestionBaseHeaderKey = "NUGCP HFRGMOAOI VGPQ RDASOL";
inline constexpr int kLevelCount = 15;
inline constexpr int kFieldsPerQuestion = 8;

using GameQuestions = std::array<QuestionRecord, kLevelCount>; // level N at index N - 1

// The sum of the 15 level counts, as start-up counts it (a count of 0 or below reads no
// questions but still adds). Throws DataError when the base is damaged. A stream is read a
// window at a time and only the count fields are deciphered.
std::int64_t countQuestions(std::string_view baseBytes);
std::int64_t countQuestions(std::istream& base);

// One game's questions drawn from one base: per level one question, each equally likely.
// A level with no questions takes the fields that follow out of place, as a damaged file.
// Throws DataError when the base is damaged. Only the drawn questions are deciphered.
GameQuestions drawQuestions(std::string_view baseBytes, RandomSource& random);
GameQuestions drawQuestions(std::istream& base, RandomSource& random);

// A whole base, for the tool. Throws DataError when damaged or when a count is negative.
struct QuestionBase {
    std::string key;
    std::array<std::vector<QuestionRecord>, kLevelCount> levels;

    bool operator==(const QuestionBase&) const = default;
};
QuestionBase readQuestionBase(std::string_view baseBytes);
std::string writeQuestionBase(const QuestionBase& base);

// A base weighs its size in bytes divided by 128. Random(S) over the summed weights S picks
// the first file whose running total reaches the draw: the first file with probability
// (w0 + 1) / S, the last with (wn - 1) / S, the others wi / S; the first when S is 0.
std::int64_t baseFileWeight(std::uintmax_t sizeInBytes);
std::size_t chooseBaseFile(std::span<const std::int64_t> weights, RandomSource& random);

// Start-up's look at the data folder: the bases in name order, their question total, and one
// message for each damaged or unreadable base (or for the lack of bases); any message ends the
// program. A data folder that is there but cannot be listed gives its own single message and
// sets dataFolderUnreadable: nothing else of the folder can be used then. Messages are UTF-8.
struct QuestionBaseCount {
    std::vector<std::string> files;
    std::int64_t totalQuestions = 0;
    std::vector<std::string> errors;
    bool dataFolderUnreadable = false;

    bool startupMayGoOn() const { return errors.empty(); }
};
QuestionBaseCount countQuestionBases(const std::filesystem::path& dataFolder);

// The menu's status line for a question total.
std::string questionCountStatus(std::int64_t totalQuestions);
std::string damagedBaseMessage(std::string_view fileName);
extern const std::string_view kNoQuestionBasesMessage;
extern const std::string_view kUnreadableDataFolderMessage;

// A game's questions drawn from one of the bases in files, chosen by weight.
struct DrawnGame {
    enum class Outcome {
        Drawn,
        Damaged,     // the chosen base is damaged: show message, then end the program
        Unavailable, // a base vanished since start-up: the game cannot start
    };
    Outcome outcome = Outcome::Unavailable;
    std::string chosenFile;
    GameQuestions questions{};
    std::string message;
};
DrawnGame loadqwest(const std::filesystem::path& dataFolder, std::span<const std::string> files,
                    RandomSource& random);

} // namespace kv
