// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/question_base.h"

#include "data/decimal_text.h"
#include "data/field_cipher.h"
#include "data/file_io.h"
#include "data/program_folder.h"

#include <algorithm>
#include <climits>

namespace kv {
namespace {

constexpr std::string_view kReinstallAdvice =
    "Повторная установка приложения может исправить эту проблему.";

std::int32_t numberField(std::string_view text) {
    const auto value = parseDecimal(text);
    if (!value) throw DataError("a number field holds no decimal number");
    return *value;
}

// Reads the fields of one base in order under its file key.
class BaseReader {
public:
    explicit BaseReader(std::string_view bytes)
        : fields_(bytes) {
        key_ = fields_.read2(kQuestionBaseHeaderKey);
    }

    const std::string& key() const { return key_; }
    std::int32_t count() { return numberField(fields_.read2(key_)); }

    // Past the end every field reads empty, so a huge count read there is skipped at once.
    void skipQuestions(std::int64_t questions) {
        for (std::int64_t f = 0; f < questions * kFieldsPerQuestion && !fields_.atEnd(); ++f)
            fields_.read2(key_);
    }

    QuestionRecord question() {
        QuestionRecord q;
        q.Question = fields_.read2(key_);
        q.AnswerA = fields_.read2(key_);
        q.AnswerB = fields_.read2(key_);
        q.AnswerC = fields_.read2(key_);
        q.AnswerD = fields_.read2(key_);
        q.CorrectAnswer = lowByte();
        q.QuestionFontSize = lowByte();
        q.AnswerFontSize = lowByte();
        return q;
    }

private:
    std::uint8_t lowByte() {
        return static_cast<std::uint8_t>(
            static_cast<std::uint32_t>(numberField(fields_.read2(key_))));
    }

    FieldReader fields_;
    std::string key_;
};

// The game cannot start from bases[index]: a user base is told and dropped from the list, a
// program base that is damaged ends the program, one that vanished only stops this start.
DrawnGame notDrawn(std::vector<BaseFile>& bases, std::size_t index, bool vanished) {
    DrawnGame game;
    game.chosenFile = bases[index].path;
    if (bases[index].userBase) {
        game.message = leftOutBaseMessage(bases[index].path);
        bases.erase(bases.begin() + static_cast<std::ptrdiff_t>(index));
        return game;
    }
    game.message = damagedBaseMessage(bases[index].shownName());
    if (!vanished) game.outcome = DrawnGame::Outcome::Damaged;
    return game;
}

} // namespace

const std::string_view kNoQuestionBasesMessage =
    "Не найдено ни одного файла базы вопросов! Без них запуск программы не возможен! "
    "Повторная установка приложения может исправить эту проблему.";

const std::string_view kUnreadableDataFolderMessage =
    "Не удаётся прочитать папку data! Без неё запуск программы не возможен! "
    "Повторная установка приложения может исправить эту проблему.";

std::string damagedBaseMessage(std::string_view fileName) {
    return "Ошибка чтения файла базы данных вопросов (" + std::string(fileName) +
           ")- файл поврежден или имеет неизвестный формат! " + std::string(kReinstallAdvice);
}

std::string leftOutBaseMessage(const std::filesystem::path& base) {
    return "Ошибка чтения файла базы данных вопросов (" + utf8Path(base) +
           ")- файл поврежден или имеет неизвестный формат! Эта база вопросов пропущена.";
}

std::string unreadableUserFolderMessage(const std::filesystem::path& folder) {
    return "Не удаётся прочитать папку " + utf8Path(folder) + "! Базы вопросов из неё пропущены.";
}

std::string BaseFile::shownName() const {
    return utf8Path(userBase ? path : path.filename());
}

std::string questionCountStatus(std::int64_t totalQuestions) {
    return "Сейчас в базе " + std::to_string(totalQuestions) + " вопросов.";
}

std::int64_t countQuestions(std::string_view baseBytes) {
    BaseReader reader(baseBytes);
    std::int64_t total = 0;
    for (int level = 0; level < kLevelCount; ++level) {
        const std::int32_t count = reader.count();
        total += count;
        reader.skipQuestions(count);
    }
    return total;
}

GameQuestions drawQuestions(std::string_view baseBytes, RandomSource& random) {
    BaseReader reader(baseBytes);
    GameQuestions questions;
    for (QuestionRecord& record : questions) {
        const std::int32_t count = reader.count();
        const std::int64_t drawn = random.random(count) + 1;
        reader.skipQuestions(drawn - 1);
        record = reader.question();
        reader.skipQuestions(count - drawn);
    }
    return questions;
}

QuestionBase readQuestionBase(std::string_view baseBytes) {
    BaseReader reader(baseBytes);
    QuestionBase base;
    base.key = reader.key();
    for (auto& level : base.levels) {
        const std::int32_t count = reader.count();
        if (count < 0) throw DataError("a level count is negative");
        // Past the end a number field reads empty and fails, so a huge count cannot run on.
        for (std::int32_t i = 0; i < count; ++i)
            level.push_back(reader.question());
    }
    return base;
}

std::string writeQuestionBase(const QuestionBase& base) {
    FieldWriter out;
    out.write2(kQuestionBaseHeaderKey, base.key);
    const auto number = [&](int value) { out.write2(base.key, std::to_string(value)); };
    for (const auto& level : base.levels) {
        number(static_cast<int>(level.size()));
        for (const QuestionRecord& q : level) {
            for (const std::string* text :
                 {&q.Question, &q.AnswerA, &q.AnswerB, &q.AnswerC, &q.AnswerD}) {
                out.write2(base.key, *text);
            }
            number(q.CorrectAnswer);
            number(q.QuestionFontSize);
            number(q.AnswerFontSize);
        }
    }
    return out.bytes();
}

std::int64_t baseFileWeight(std::uintmax_t sizeInBytes) {
    return static_cast<std::int64_t>(sizeInBytes / 128);
}

std::size_t chooseBaseFile(std::span<const std::int64_t> weights, RandomSource& random) {
    std::int64_t sum = 0;
    for (const std::int64_t w : weights)
        sum += w;
    const std::int64_t r = random.random(static_cast<int>(std::min<std::int64_t>(sum, INT_MAX)));
    std::size_t chosen = 0;
    std::int64_t reached = 0;
    while (reached < r && chosen < weights.size()) {
        reached += weights[chosen];
        if (reached < r) ++chosen;
    }
    return std::min(chosen, weights.empty() ? 0 : weights.size() - 1);
}

std::vector<BaseFile> listQuestionBases(std::span<const BaseFolder> folders) {
    std::vector<BaseFile> bases;
    for (const BaseFolder& folder : folders) {
        for (const std::string& name : listFilesInNameOrder(folder.folder, ".vbf"))
            bases.push_back({folder.folder / name, folder.userFolder});
    }
    std::stable_sort(bases.begin(), bases.end(), [](const BaseFile& a, const BaseFile& b) {
        return nameLessIgnoringCase(a.path.filename().string(), b.path.filename().string());
    });
    return bases;
}

QuestionBaseCount countQuestionBases(std::span<const BaseFolder> folders) {
    QuestionBaseCount result;
    // The program's data folder is needed whole; a user's folder that cannot be read is told
    // and left out like a damaged base of the user's.
    std::vector<BaseFolder> listable;
    for (const BaseFolder& folder : folders) {
        const std::error_code listing = folderListError(folder.folder);
        if (!listing || isMissing(listing)) {
            listable.push_back(folder);
        } else if (folder.userFolder) {
            result.leftOut.push_back(unreadableUserFolderMessage(folder.folder));
        } else {
            result.dataFolderUnreadable = true;
            result.errors.emplace_back(kUnreadableDataFolderMessage);
            return result;
        }
    }
    for (BaseFile& base : listQuestionBases(listable)) {
        try {
            const auto bytes = readFileBytes(base.path);
            if (!bytes) throw DataError("cannot open the file");
            result.totalQuestions += countQuestions(*bytes);
        } catch (const DataError&) {
            if (base.userBase) {
                result.leftOut.push_back(leftOutBaseMessage(base.path));
                continue;
            }
            result.errors.push_back(damagedBaseMessage(base.shownName()));
        }
        result.files.push_back(std::move(base));
    }
    if (result.files.empty()) result.errors.emplace_back(kNoQuestionBasesMessage);
    return result;
}

DrawnGame loadqwest(std::vector<BaseFile>& bases, RandomSource& random) {
    if (bases.empty()) {
        DrawnGame game;
        game.message = std::string(kNoQuestionBasesMessage);
        return game;
    }
    std::vector<std::int64_t> weights;
    for (std::size_t i = 0; i < bases.size(); ++i) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(bases[i].path, ec);
        if (ec) return notDrawn(bases, i, true);
        weights.push_back(baseFileWeight(size));
    }
    const std::size_t chosen = chooseBaseFile(weights, random);
    DrawnGame game;
    game.chosenFile = bases[chosen].path;
    try {
        const auto bytes = readFileBytes(game.chosenFile);
        if (!bytes) throw DataError("cannot open the file");
        game.questions = drawQuestions(*bytes, random);
        game.outcome = DrawnGame::Outcome::Drawn;
    } catch (const DataError&) {
        return notDrawn(bases, chosen, false);
    }
    return game;
}

} // namespace kv
