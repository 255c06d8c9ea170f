// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/question_record.h"
#include "data/random_source.h"

#include <array>
#include <cstdint>
#include <filesystem>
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
// questions but still adds). Throws DataError when the base is damaged.
std::int64_t countQuestions(std::string_view baseBytes);

// One game's questions drawn from one base: per level one question, each equally likely.
// A level with no questions takes the fields that follow out of place, as a damaged file.
// Throws DataError when the base is damaged.
GameQuestions drawQuestions(std::string_view baseBytes, RandomSource& random);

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

// A folder of question bases: the program's own data folder, or the user's, whose damaged
// bases are told and left out instead of ending the program.
struct BaseFolder {
    std::filesystem::path folder;
    bool userFolder = false;

    bool operator==(const BaseFolder&) const = default;
};

// One question base of the listing.
struct BaseFile {
    std::filesystem::path path;
    bool userBase = false;

    // How messages name it: a program base by its file name, a user base by its path.
    std::string shownName() const;
    bool operator==(const BaseFile&) const = default;
};

// The "*.vbf" files of all the folders as one listing in name order; bases of the same name
// are all listed, the earlier folder's first.
std::vector<BaseFile> listQuestionBases(std::span<const BaseFolder> folders);

// Start-up's look at the bases: the usable ones in name order, their question total, one
// message for each damaged or unreadable program base (or for the lack of bases), each of
// which ends the program, and one notice for each damaged user base or unreadable user folder,
// which is left out. A program data folder that is there but cannot be listed gives its own
// single message and sets dataFolderUnreadable: nothing else can be used then. Messages are
// UTF-8.
struct QuestionBaseCount {
    std::vector<BaseFile> files;
    std::int64_t totalQuestions = 0;
    std::vector<std::string> errors;
    std::vector<std::string> leftOut;
    bool dataFolderUnreadable = false;

    bool startupMayGoOn() const { return errors.empty(); }
};
QuestionBaseCount countQuestionBases(std::span<const BaseFolder> folders);

// The menu's status line for a question total.
std::string questionCountStatus(std::int64_t totalQuestions);
std::string damagedBaseMessage(std::string_view fileName);
// A damaged user base, or a user folder of bases that cannot be read: named by its path,
// without the advice to reinstall.
std::string leftOutBaseMessage(const std::filesystem::path& base);
std::string unreadableUserFolderMessage(const std::filesystem::path& folder);
extern const std::string_view kNoQuestionBasesMessage;
extern const std::string_view kUnreadableDataFolderMessage;

// A game's questions drawn from one of the bases, chosen by weight. A user base that turns
// out damaged or gone is told and removed from bases; the game then does not start.
struct DrawnGame {
    enum class Outcome {
        Drawn,
        Damaged,     // the chosen program base is damaged: show message, then end the program
        Unavailable, // a base vanished or a user base is damaged: the game cannot start
    };
    Outcome outcome = Outcome::Unavailable;
    std::filesystem::path chosenFile;
    GameQuestions questions{};
    std::string message;
};
DrawnGame loadqwest(std::vector<BaseFile>& bases, RandomSource& random);

} // namespace kv
