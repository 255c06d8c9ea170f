// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/question_record.h"

#include <string>
#include <vector>

namespace kv {

// Whether a question reads in full on the game screen at the font sizes stored with it (the
// FontSize setting at its default 0): the question word-wrapped and centred in the question
// label, each answer on one line of its answer label, in the game's font. Returns one UTF-8
// text per part that does not fit, e.g. "answer C is 312 px wide, the label 296 px".
// Needs a QGuiApplication and the game's font substitutes (installFontSubstitutes).
std::vector<std::string> questionFitProblems(const QuestionRecord& question);

} // namespace kv
