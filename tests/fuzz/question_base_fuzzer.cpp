// SPDX-License-Identifier: GPL-3.0-or-later
// Counts, draws from and reads arbitrary bytes as a question base. A base that reads whole
// must write back to a base that reads the same.
#include "data/field_cipher.h"
#include "data/question_base.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Draws the last question of every level, so that the whole level is walked.
class LastDraw final : public kv::RandomSource {
public:
    int random(int n) override { return n > 0 ? n - 1 : 0; }
    void reseed() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        kv::countQuestions(bytes);
    } catch (const kv::DataError&) {
        // Refused as damaged: the reader's answer to bad input, and no fault.
    }
    try {
        LastDraw random;
        kv::drawQuestions(bytes, random);
    } catch (const kv::DataError&) {
        // Refused as damaged: the reader's answer to bad input, and no fault.
    }
    try {
        const kv::QuestionBase base = kv::readQuestionBase(bytes);
        if (kv::readQuestionBase(kv::writeQuestionBase(base)) != base) std::abort();
    } catch (const kv::DataError&) {
        // Refused as damaged: the reader's answer to bad input, and no fault.
    }
    return 0;
}
