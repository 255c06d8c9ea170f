// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/doubt.h"

#include "data/random_source.h"
#include "game/host_text.h"
#include "game/money_ladder.h"

#include <array>

namespace kv {
namespace {

// The accept row is the first past the phrase table, so the table's 19 entries are rows 0..18.
constexpr int kAcceptRow = 19;
constexpr int kLifelineOrMoneyRow = 10;

// Rows 0..18; an empty pattern holds the click back without a word. Rows from 20 on hold silently.
constexpr std::array<std::string_view, kAcceptRow> kDoubtPhrases = {
    "Подумайте хорошенько!",
    "Вы в этом уверены?",
    "{NAME}, при неправильном ответе вы можете потерять{LOSS}рублей!",
    "Может я ошибаюсь, но по-моему что-то не так!",
    "А почему вы выбрали ответ {CHOSEN}?",
    "Это ваш окончательный ответ?",
    "А если вы ошибаетесь?",
    "Итак, ваш окончательный ответ ....",
    "{NAME}, вы на сто процентов уверены?",
    "Вы ведь можете потерять целых {LOSS}рублей!",
    "", // row 10 depends on the lifelines, see below
    "",
    "Вы можете ещё забрать выигранные деньги!",
    "Может возьмёте деньги?",
    "А может не надо?",
    "А другие варианты есть?",
    "А я в этом не уверен.. Но всё может быть!",
    "Вы точно определились с ответом?",
    "А если хорошенько подумать?",
};

// Row 10 is chosen by the lifelines left; a row outside 0..18, or the empty row 11, gives an empty
// pattern.
std::string_view patternOf(int r, const HostContext& context) {
    if (r == kLifelineOrMoneyRow)
        return context.lifelinesLeft() > 0 ? "Может возьмёте подсказку?"
                                           : "Не хотите ли вы взять деньги?";
    if (r < 0 || r >= kAcceptRow) return {};
    return kDoubtPhrases[static_cast<std::size_t>(r)];
}

} // namespace

// Worked counts: of the 60 rows drawn for a right answer, rows 0..18 ask or hold, row 19 accepts
// and rows 20..59 hold silently; of the 25 for a wrong answer, rows 20..24 hold silently.
DoubtRow doubtRow(int r, const HostContext& context, std::string_view chosenText) {
    if (r == kAcceptRow) return {DoubtAction::Accept, {}};
    const std::string_view pattern = patternOf(r, context);
    if (pattern.empty()) return {DoubtAction::Hold, {}};
    return {DoubtAction::Phrase,
            fillSlots(pattern, [&](std::string_view slot) -> std::optional<std::string> {
                if (slot == "NAME") return context.playerName;
                // The loss is won minus safe money, formatted by plainAmount.
                if (slot == "LOSS") return plainAmount(context.wonMoney - context.safeMoney);
                if (slot == "CHOSEN") return std::string(chosenText);
                return std::nullopt;
            })};
}

DoubtDecision considerDoubt(GameSession& session, std::uint8_t code, std::string_view playerName,
                            std::string_view chosenText, RandomSource& random) {
    DoubtDecision decision;
    // With won equal to safe a wrong answer costs nothing, so no draw is made.
    const bool nothingToLose = session.safeMoney == session.wonMoney;
    if (!nothingToLose && session.firstClick) {
        // Reseeds before the draw; the range, 60 or 25 rows, depends on whether the clicked code
        // is the correct one.
        random.reseed();
        const int rows =
            session.isCorrect(code) ? kDoubtRowsForRightAnswer : kDoubtRowsForWrongAnswer;
        const DoubtRow row =
            doubtRow(random.random(rows), hostContext(session, playerName, {}), chosenText);
        // Both Phrase and Hold rows hold the click back; only a Phrase row fills the phrase.
        decision.held = row.action != DoubtAction::Accept;
        if (row.action == DoubtAction::Phrase) decision.phrase = row.phrase;
    }
    // Cleared on every call, held or not, so the next click is never doubted.
    session.firstClick = false;
    return decision;
}

} // namespace kv
