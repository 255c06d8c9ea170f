// SPDX-License-Identifier: GPL-3.0-or-later
// Counts, draws from and reads arbitrary bytes as a question base, from memory and as a
// stream, which must agree. A base that reads whole must write back to a base that reads the
// same.
#include "data/field_cipher.h"
#include "data/question_base.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string_view>

namespace {

// Draws the last question of every level, so that the whole level is walked.
class LastDraw final : public kv::RandomSource {
public:
    int random(int n) override { return n > 0 ? n - 1 : 0; }
    void reseed() override {}
};

// What a read gives: its result, or nothing when it finds the base damaged.
template <typename Read>
auto outcome(Read read) -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const kv::DataError&) {
        return std::nullopt;
    }
}

// The same read from a stream over the bytes.
template <typename Read>
auto outcome(Read read, std::string_view bytes) {
    std::istringstream file{std::string(bytes)};
    return outcome([&] { return read(file); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (outcome([&] { return kv::countQuestions(bytes); }) !=
        outcome([&](std::istream& file) { return kv::countQuestions(file); }, bytes)) {
        std::abort();
    }
    LastDraw random;
    if (outcome([&] { return kv::drawQuestions(bytes, random); }) !=
        outcome([&](std::istream& file) { return kv::drawQuestions(file, random); }, bytes)) {
        std::abort();
    }
    try {
        const kv::QuestionBase base = kv::readQuestionBase(bytes);
        if (kv::readQuestionBase(kv::writeQuestionBase(base)) != base) std::abort();
    } catch (const kv::DataError&) {
        // Refused as damaged: the reader's answer to bad input, and no fault.
    }
    return 0;
}
