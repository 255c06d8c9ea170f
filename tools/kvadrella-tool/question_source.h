// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/question_base.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::tool {

// A question base as written by hand: UTF-8 source files in the format the README describes,
// joined in the order given. Texts are held as Windows-1251 bytes, ready for compiling.
struct QuestionSource {
    QuestionBase base;     // key empty when no source names one
    std::string keyOrigin; // "file:line" of the key line
    // "file:line" of each question's "?" line, parallel to base.levels.
    std::array<std::vector<std::string>, kLevelCount> origins;
};

// Parses one source file into source, appending its questions level by level. Every problem
// found is appended to problems as "file:line: text"; parsing goes on after a problem.
void parseQuestionSource(std::string_view utf8Text, std::string_view fileName,
                         QuestionSource& source, std::vector<std::string>& problems);

// The base in the source format: "key:", then the questions level by level, each block
// preceded by its "level:" and "size:" lines where they change. Throws DataError for a base
// the format cannot hold (an answer code outside 231..234, a control byte in a text).
std::string formatQuestionSource(const QuestionBase& base);

// The authoring checks shared by sources and compiled bases: every level has questions, each
// question has one correct answer among 231..234 and font sizes, no question appears twice,
// texts hold no control characters, the key uses bytes 32..127 only. where(level, index)
// names a question in the messages ("file:line" or "level 3, question 7").
std::vector<std::string>
checkQuestionBase(const QuestionBase& base,
                  const std::function<std::string(int level, std::size_t index)>& where);

// A file key of printable ASCII drawn from seed: the same seed gives the same key.
std::string generatedKey(std::uint64_t seed);

} // namespace kv::tool
