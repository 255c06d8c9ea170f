// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/lifelines.h"

#include "data/random_source.h"
#include "game/host_text.h"

namespace kv {

// The three wrong slots are collected in letter order and the pair indexes into that list. For
// example, if the right answer is B (slot 1), the list is {0, 2, 3}, and r = 1 removes slots 2 and
// 3, which are C and D.
std::optional<std::array<int, 2>> fiftyFiftyRemoval(std::uint8_t correctAnswer, int r) {
    const auto correct = answerSlot(correctAnswer);
    if (!correct || r < 0 || r > 2) return std::nullopt;
    std::array<int, 3> wrong{};
    for (int slot = 0, i = 0; slot < 4; ++slot)
        if (slot != *correct) wrong[static_cast<std::size_t>(i++)] = slot;
    constexpr std::array<std::array<int, 2>, 3> kPairs = {{{0, 1}, {1, 2}, {0, 2}}};
    const auto& pair = kPairs[static_cast<std::size_t>(r)];
    return std::array<int, 2>{wrong[static_cast<std::size_t>(pair[0])],
                              wrong[static_cast<std::size_t>(pair[1])]};
}

std::optional<std::array<int, 2>> removeTwoWrongAnswers(GameSession& session,
                                                        RandomSource& random) {
    // The reseed comes first. With an invalid answer code nothing is disabled, but the draw has
    // still been made.
    random.reseed();
    const auto removed = fiftyFiftyRemoval(session.correctAnswer, random.random(3));
    if (removed)
        for (const int slot : *removed)
            session.answerEnabled[static_cast<std::size_t>(slot)] = false;
    return removed;
}

std::optional<int> friendsPick(const AnswerFlags& enabled, RandomSource& random) {
    // Only the exact all-enabled state triggers a random pick. Any removed answer switches to the
    // fixed choice below.
    if (enabled == AnswerFlags{true, true, true, true}) {
        random.reseed();
        return random.random(4);
    }
    std::optional<int> pick;
    for (int slot = 0; slot < 4; ++slot)
        if (enabled[static_cast<std::size_t>(slot)]) pick = slot;
    return pick;
}

std::string friendSpeech(int p, std::string_view correct, std::string_view pick,
                         std::string_view suggested) {
    static constexpr std::array<std::string_view, kFriendSpeeches> kSpeeches = {
        "Я, Александр, думаю, что правильный ответ {SUGGESTED}.",
        "Ээээээ?.... Ну, наверно ответ {SUGGESTED}? Хотя я очень не уверен!...",
        "Извините, милейший, но в этой области я не специалист!",
        "О! Я знаю точно, ответ {CORRECT}.",
        "Я, Тарвин, создал эту игру, по моему ответ {SUGGESTED}.",
        "Я правилного ответа не знаю, но ответ {PICK} точно неверный.",
        "Ну и вопрос же ты задал! Попробуй ответ {SUGGESTED}.",
        "Наверно ответ {CORRECT}, но ответ {PICK} точно неверно!",
        "Ты правильно поступил: я знаю ответ - {CORRECT}.",
        "Ну ты дал! Попробуй {SUGGESTED}.",
    };
    // A speech number out of range gives an empty text rather than an exception.
    if (p < 0 || p >= kFriendSpeeches) return {};
    return fillSlots(kSpeeches[static_cast<std::size_t>(p)],
                     [&](std::string_view slot) -> std::optional<std::string> {
                         if (slot == "CORRECT") return std::string(correct);
                         if (slot == "PICK") return std::string(pick);
                         if (slot == "SUGGESTED") return std::string(suggested);
                         return std::nullopt;
                     });
}

std::string phoneAnswerText(std::string_view speech) {
    return cp1251("Ответ в телефоне:") + "\r\"" + std::string(speech) + "\"";
}

FriendsAnswer callFriend(const GameSession& session, const AnswerTexts& shown,
                         RandomSource& random) {
    // A missing slot yields an empty text, so an invalid answer code leaves {CORRECT} blank in the
    // speech.
    auto textOf = [&](std::optional<int> slot) {
        return slot ? shown[static_cast<std::size_t>(*slot)] : std::string();
    };
    FriendsAnswer answer;
    const std::string correct = textOf(answerSlot(session.correctAnswer));
    answer.pick = friendsPick(session.answerEnabled, random);
    const std::string pick = textOf(answer.pick);
    // This draw continues from whatever state friendsPick left, because that call reseeds only
    // when all four answers are enabled. Reordering these calls changes which value each draw
    // receives.
    answer.suggestsCorrect = random.random(3) == 0;
    random.reseed();
    answer.speech = random.random(kFriendSpeeches);
    answer.text = phoneAnswerText(
        friendSpeech(answer.speech, correct, pick, answer.suggestsCorrect ? correct : pick));
    return answer;
}

std::optional<AudienceShares> audienceShares(std::uint8_t correctAnswer, int x1, int x2, int x3) {
    const auto correct = answerSlot(correctAnswer);
    if (!correct) return std::nullopt;
    const std::array<int, 3> wrong = {x1, x2, x3};
    AudienceShares shares{};
    // The right answer takes the remainder. With each x in 0..32 that remainder is at least 100 -
    // 96 = 4. For example, if C is right and the draws are 10, 20, 5, the shares are A 10, B 20, C
    // 65, D 5.
    for (int slot = 0, i = 0; slot < 4; ++slot)
        shares[static_cast<std::size_t>(slot)] =
            slot == *correct ? 100 - x1 - x2 - x3 : wrong[static_cast<std::size_t>(i++)];
    return shares;
}

std::optional<AudienceShares> audienceVote(const GameSession& session, RandomSource& random) {
    random.reseed();
    const int x1 = random.random(33);
    const int x2 = random.random(33);
    const int x3 = random.random(33);
    return audienceShares(session.correctAnswer, x1, x2, x3);
}

AudienceBar audienceBar(int share) {
    // Integer division truncates the height. For example, 47% gives 141 / 2 = 70, so the bar's top
    // is 357 - 70 = 287.
    const int height = share * 3 / 2;
    return {std::to_string(share) + "%", height, kAudienceBaseLine - height};
}

} // namespace kv
