// SPDX-License-Identifier: GPL-3.0-or-later
#include "question_source.h"

#include "data/decimal_text.h"
#include "data/field_cipher.h"
#include "data/text_encoding.h"

#include <algorithm>
#include <map>
#include <random>

namespace kv::tool {
namespace {

// The first character of a question or answer line: '?' opens a question, '+' gives a correct
// answer, '-' a wrong one.
constexpr std::string_view kMarkers = "?+-";

bool isControlByte(unsigned char byte) {
    return byte < 32 || byte == 127 || byte == 0x98; // 0x98 decodes to a C1 control
}

bool hasControlByte(std::string_view cp1251) {
    return std::any_of(cp1251.begin(), cp1251.end(),
                       [](char c) { return isControlByte(static_cast<unsigned char>(c)); });
}

// Accepts 32..127; the key line and formatQuestionSource also refuse 127, checkQuestionBase does
// not.
bool isKeyByte(unsigned char byte) {
    return byte >= 32 && byte <= 127;
}

// Strips blanks and tabs at both ends; an all-blank text gives an empty view.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The numbers of a "level:" or "size:" line; a trailing "# comment" is allowed there.
std::vector<std::int32_t> numbersOf(std::string_view text) {
    // Everything from '#' on is dropped, and any token that is not a decimal empties the result:
    // "12 14 # big" gives {12, 14}, "3 x" gives {}.
    text = trim(text.substr(0, text.find('#')));
    std::vector<std::int32_t> numbers;
    while (!text.empty()) {
        const auto blank = text.find_first_of(" \t");
        const auto number = parseDecimal(text.substr(0, blank));
        if (!number) return {};
        numbers.push_back(*number);
        text = trim(blank == std::string_view::npos ? std::string_view{} : text.substr(blank));
    }
    return numbers;
}

// Parses the lines of one file; state that a file sets (level, sizes) does not carry over.
class SourceParser {
public:
    // Questions and their origins go into source, problems into problems; both are held by
    // reference and must outlive the parser.
    SourceParser(std::string_view fileName, QuestionSource& source,
                 std::vector<std::string>& problems)
        : file_(fileName)
        , source_(source)
        , problems_(problems) {}

    // Only leading blanks and tabs are skipped before the line kind is chosen; the rest of the
    // text is passed on unchanged.
    void line(std::string_view text, int number) {
        line_ = number;
        if (text.ends_with('\r')) text.remove_suffix(1);
        const std::string_view body =
            text.substr(std::min(text.find_first_not_of(" \t"), text.size()));
        if (body.empty() || body.front() == '#') return;
        // Kinds are picked by prefix, so "level:3" needs no blank after the colon.
        if (body.starts_with("key:")) return keyLine(body.substr(4));
        if (body.starts_with("level:")) return levelLine(body.substr(6));
        if (body.starts_with("size:")) return sizeLine(body.substr(5));
        if (kMarkers.find(body.front()) != std::string_view::npos) return textLine(body);
        problem("unknown line (expected key:, level:, size:, ?, + or -)");
    }

    // Must be called after the last line so a question still open is stored.
    void finish() { finishQuestion(); }

private:
    void problem(std::string_view text) { problems_.push_back(where() + ": " + std::string(text)); }
    std::string where() const { return std::string(file_) + ":" + std::to_string(line_); }

    // Any key line closes an open question first.
    void keyLine(std::string_view rest) {
        finishQuestion();
        const std::string key(rest.starts_with(' ') ? rest.substr(1) : rest);
        // level_ belongs to this file, so a later file may give its own key line before its own
        // first level.
        if (level_ != 0) return problem("the key line must come before the first level");
        if (key.empty()) return problem("the key is empty");
        if (!std::all_of(key.begin(), key.end(), [](char c) {
                const auto b = static_cast<unsigned char>(c);
                return isKeyByte(b) && b != 127;
            })) {
            return problem("the key may hold only printable ASCII characters");
        }
        std::string& current = source_.base.key;
        // A key repeated in a later file must match the first one; the first key and where it
        // stood are kept.
        if (!current.empty() && current != key) {
            return problem("the key differs from the one given at " + source_.keyOrigin);
        }
        if (current.empty()) {
            current = key;
            source_.keyOrigin = where();
        }
    }

    void levelLine(std::string_view rest) {
        finishQuestion();
        const auto numbers = numbersOf(rest);
        // "level: 16", "level: 0" and "level: 3 4" are refused and leave the level as it was.
        if (numbers.size() != 1 || numbers[0] < 1 || numbers[0] > kLevelCount) {
            return problem("expected \"level: N\" with N from 1 to 15");
        }
        level_ = numbers[0];
    }

    // The sizes hold until the next size: line of the same file, across level: lines; refused
    // values leave the old ones.
    void sizeLine(std::string_view rest) {
        finishQuestion();
        const auto numbers = numbersOf(rest);
        const auto inRange = [](std::int32_t n) { return n >= 1 && n <= 255; };
        if (numbers.size() != 2 || !inRange(numbers[0]) || !inRange(numbers[1])) {
            return problem("expected \"size: Q A\" with font sizes from 1 to 255");
        }
        questionSize_ = static_cast<std::uint8_t>(numbers[0]);
        answerSize_ = static_cast<std::uint8_t>(numbers[1]);
    }

    void textLine(std::string_view body) {
        const char marker = body.front();
        // A marker must be followed by a blank or end the line: "+x" is refused, a lone "+" is an
        // empty answer.
        if (body.size() > 1 && body[1] != ' ') {
            return problem(std::string("expected a blank after '") + marker + "'");
        }
        // A text that fails conversion is reported and stored as empty, so the question still gets
        // its place and answer count.
        const auto text = toCp1251(body.size() > 1 ? body.substr(2) : std::string_view{});
        if (marker == '?') return startQuestion(text.value_or(""));
        // refused_ is set by a question before the first level: or size: line; its answers are
        // dropped without one problem each.
        if (refused_) return; // the answers of a refused question add nothing new
        if (!open_) return problem("an answer line outside a question");
        // A fifth answer is reported and dropped.
        if (answers_ == 4) return problem("a question has more than four answers");
        if (marker == '+') {
            // A second '+' is reported, and the later one is then taken as the correct answer.
            if (open_->CorrectAnswer != 0) problem("a question has more than one correct answer");
            // The code is kAnswerA plus the answer's place: the third answer line gives kAnswerA +
            // 2.
            open_->CorrectAnswer = static_cast<std::uint8_t>(kAnswerA + answers_);
        }
        std::string* slots[] = {&open_->AnswerA, &open_->AnswerB, &open_->AnswerC, &open_->AnswerD};
        *slots[answers_++] = text.value_or("");
    }

    // Gives nothing only when conversion fails; bytes holding a control character are reported yet
    // returned.
    std::optional<std::string> toCp1251(std::string_view utf8) {
        auto bytes = utf8ToCp1251(utf8);
        if (!bytes) {
            problem("the text is not UTF-8 or holds a character Windows-1251 lacks");
        } else if (hasControlByte(*bytes)) {
            problem("the text holds a control character");
        }
        return bytes;
    }

    void startQuestion(std::string text) {
        finishQuestion();
        // refused_ is set before the problem returns below, so the later answer lines of this
        // question are skipped.
        refused_ = level_ == 0 || questionSize_ == 0;
        if (level_ == 0) return problem("a question before the first \"level:\" line");
        if (questionSize_ == 0) return problem("a question before the first \"size:\" line");
        open_ = QuestionRecord{};
        open_->Question = std::move(text);
        open_->QuestionFontSize = questionSize_;
        open_->AnswerFontSize = answerSize_;
        answers_ = 0;
        openedAt_ = where();
    }

    // Stores the open question even with too few answers or no correct one; such problems are
    // reported at its '?' line.
    void finishQuestion() {
        // Cleared on every call, so a key:, level: or size: line or a new question ends the
        // skipping of a refused question's answers.
        refused_ = false;
        if (!open_) return;
        // The missing correct answer is checked only once all four answers exist.
        if (answers_ != 4) {
            problems_.push_back(openedAt_ + ": a question needs four answers, it has " +
                                std::to_string(answers_));
        } else if (open_->CorrectAnswer == 0) {
            problems_.push_back(openedAt_ + ": a question has no correct answer (+)");
        }
        // level_ is at least 1 here, since startQuestion opens no question at level 0.
        source_.base.levels[level_ - 1].push_back(std::move(*open_));
        // origins grows in step with levels, so origins[l][i] names where levels[l][i] began.
        source_.origins[level_ - 1].push_back(openedAt_);
        open_.reset();
    }

    std::string_view file_;
    QuestionSource& source_;
    std::vector<std::string>& problems_;
    // The number of the current line, used by where().
    int line_ = 0;
    // 0 until the first valid level: line of this file.
    int level_ = 0;
    // 0 means no size: line yet in this file; valid sizes are 1..255.
    std::uint8_t questionSize_ = 0, answerSize_ = 0;
    std::optional<QuestionRecord> open_;
    // True while the answer lines of a question opened too early are being skipped.
    bool refused_ = false;
    // How many answer lines the open question has; also the slot the next one fills.
    int answers_ = 0;
    // Where the open question's '?' line stood; its problems and its origin use this.
    std::string openedAt_;
};

std::string textToSource(std::string_view cp1251) {
    // Throws on a control byte, which the parser would refuse when reading the output back.
    if (hasControlByte(cp1251)) throw DataError("a text holds a control character");
    return cp1251ToUtf8(cp1251);
}

// Questions compare equal when their texts and correct answers match ignoring case, ё/е and
// runs of blanks: the same question asked twice, whatever its wrong answers.
std::string duplicateKey(const QuestionRecord& q) {
    const std::string* answers[] = {&q.AnswerA, &q.AnswerB, &q.AnswerC, &q.AnswerD};
    // A code outside A..D falls back to the question text as the answer part of the key.
    const int correct = q.CorrectAnswer - kAnswerA;
    const std::string& answer = (correct >= 0 && correct < 4) ? *answers[correct] : q.Question;
    std::string key;
    for (const std::string* text : {&q.Question, &answer}) {
        // blank starts true yet adds no space at the start of a text, so leading spaces vanish, a
        // run of spaces becomes one space and trailing spaces none; only ' ' counts as blank.
        bool blank = true;
        for (const char c : *text) {
            auto b = static_cast<unsigned char>(c);
            if (b == ' ') {
                blank = true;
                continue;
            }
            if (blank && !key.empty() && key.back() != '\n') key += ' ';
            blank = false;
            // Latin and Cyrillic capitals become small letters by adding 32: 'Q' (0x51) becomes
            // 'q' (0x71).
            if (b >= 'A' && b <= 'Z') b += 32;
            if (b >= 0xC0 && b <= 0xDF) b += 32;  // А-Я
            if (b == 0xA8 || b == 0xB8) b = 0xE5; // Ё, ё read as е
            key += static_cast<char>(b);
        }
        // '\n' separates question from answer, so "ab"+"c" and "a"+"bc" give different keys.
        key += '\n';
    }
    return key;
}

} // namespace

// Lines are numbered from 1 and passed without their '\n'; the parser drops a trailing '\r'.
void parseQuestionSource(std::string_view utf8Text, std::string_view fileName,
                         QuestionSource& source, std::vector<std::string>& problems) {
    SourceParser parser(fileName, source, problems);
    int number = 0;
    while (!utf8Text.empty()) {
        const auto feed = utf8Text.find('\n');
        parser.line(utf8Text.substr(0, feed), ++number);
        utf8Text.remove_prefix(feed == std::string_view::npos ? utf8Text.size() : feed + 1);
    }
    // Stores a question left open at the end of the text.
    parser.finish();
}

std::string formatQuestionSource(const QuestionBase& base) {
    // Refuses a key byte outside 32..126, which the key line would not accept when reading the
    // output back.
    if (!std::all_of(base.key.begin(), base.key.end(), [](char c) {
            const auto b = static_cast<unsigned char>(c);
            return isKeyByte(b) && b != 127;
        })) {
        throw DataError("the file key holds bytes the source format cannot hold");
    }
    std::string out = "key: " + base.key + "\n";
    // Starts at {-1, -1}, which no real pair equals, so a size: line precedes the first question.
    std::pair<int, int> sizes{-1, -1};
    for (int level = 0; level < kLevelCount; ++level) {
        // level: is written only for a level with questions; an empty level leaves no line at all.
        bool first = true;
        for (const QuestionRecord& q : base.levels[level]) {
            const int correct = q.CorrectAnswer - kAnswerA;
            if (correct < 0 || correct > 3) {
                throw DataError("a correct answer code outside 231..234 at level " +
                                std::to_string(level + 1));
            }
            out += "\n";
            if (first) out += "level: " + std::to_string(level + 1) + "\n";
            first = false;
            // The parser keeps sizes across level: lines, so a size: line is written only when the
            // pair changes, even from one level to the next.
            const std::pair<int, int> own{q.QuestionFontSize, q.AnswerFontSize};
            if (own != sizes) {
                out +=
                    "size: " + std::to_string(own.first) + " " + std::to_string(own.second) + "\n";
                sizes = own;
            }
            out += "? " + textToSource(q.Question) + "\n";
            const std::string* answers[] = {&q.AnswerA, &q.AnswerB, &q.AnswerC, &q.AnswerD};
            // The '+' goes on the answer at the correct place: code kAnswerA + 2 marks the third
            // answer.
            for (int a = 0; a < 4; ++a)
                out += (a == correct ? "+ " : "- ") + textToSource(*answers[a]) + "\n";
        }
    }
    return out;
}

std::vector<std::string>
checkQuestionBase(const QuestionBase& base,
                  const std::function<std::string(int level, std::size_t index)>& where) {
    std::vector<std::string> problems;
    if (!std::all_of(base.key.begin(), base.key.end(),
                     [](char c) { return isKeyByte(static_cast<unsigned char>(c)); })) {
        problems.emplace_back("the file key holds bytes outside 32..127");
    }
    // Maps each duplicate key to where it was first seen, across all levels, so the same question
    // at two levels is reported too.
    std::map<std::string, std::string> seen;
    for (int level = 0; level < kLevelCount; ++level) {
        // An empty level is reported; its inner loop then does nothing.
        if (base.levels[level].empty())
            problems.push_back("level " + std::to_string(level + 1) + " has no questions");
        for (std::size_t i = 0; i < base.levels[level].size(); ++i) {
            const QuestionRecord& q = base.levels[level][i];
            const std::string at = where(level + 1, i);
            if (q.CorrectAnswer < kAnswerA || q.CorrectAnswer > kAnswerD)
                problems.push_back(at + ": the correct answer code is not 231..234");
            if (q.QuestionFontSize == 0 || q.AnswerFontSize == 0)
                problems.push_back(at + ": a font size is missing");
            for (const std::string* text :
                 {&q.Question, &q.AnswerA, &q.AnswerB, &q.AnswerC, &q.AnswerD}) {
                if (hasControlByte(*text)) {
                    problems.push_back(at + ": a text holds a control character");
                    // At most one control-character problem per question.
                    break;
                }
            }
            const auto [first, added] = seen.emplace(duplicateKey(q), at);
            // The later copy is reported and points back at the first.
            if (!added) problems.push_back(at + ": the same question as at " + first->second);
        }
    }
    return problems;
}

std::string generatedKey(std::uint64_t seed) {
    // The same seed always gives the same 24-character key, each character from the 94 in
    // '!'..'~', so it holds no blank.
    constexpr int kLength = 24;
    std::mt19937_64 engine(seed);
    std::string key;
    for (int i = 0; i < kLength; ++i)
        key += static_cast<char>(33 + engine() % 94); // '!' .. '~'
    return key;
}

} // namespace kv::tool
