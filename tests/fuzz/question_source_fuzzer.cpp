// SPDX-License-Identifier: GPL-3.0-or-later
// Parses arbitrary bytes as a question source of the tool. A source that parses and checks
// without a problem must write back to a source that parses to the same base.
#include "data/field_cipher.h"
#include "question_source.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    kv::tool::QuestionSource source;
    std::vector<std::string> problems;
    kv::tool::parseQuestionSource(text, "fuzz.txt", source, problems);
    const auto where = [](int, std::size_t) { return std::string("fuzz"); };
    if (!problems.empty() || !kv::tool::checkQuestionBase(source.base, where).empty()) return 0;
    // Compiling gives a keyless source a key; so does this round.
    if (source.base.key.empty()) source.base.key = "Fuzz key";
    std::string written;
    try {
        written = kv::tool::formatQuestionSource(source.base);
    } catch (const kv::DataError&) {
        std::abort(); // the checks passed it, so the format must hold it
    }
    kv::tool::QuestionSource again;
    kv::tool::parseQuestionSource(written, "again.txt", again, problems);
    if (!problems.empty()) std::abort();
    if (again.base != source.base) std::abort();
    return 0;
}
