// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game_session.h"

#include "game/host_text.h"
#include "game/money_ladder.h"

#include <algorithm>

namespace kv {

// Codes outside kAnswerA..kAnswerD, including 0 before any question is loaded, give no slot.
// Otherwise the slot is the code's distance from kAnswerA, so kAnswerA gives 0 and kAnswerD gives
// 3.
std::optional<int> answerSlot(std::uint8_t code) {
    if (code < kAnswerA || code > kAnswerD) return std::nullopt;
    return code - kAnswerA;
}

// The inverse of answerSlot. There is no range check: the caller must pass 0..3, or the result
// names no answer.
std::uint8_t answerCode(int slot) {
    return static_cast<std::uint8_t>(kAnswerA + slot);
}

// Every flag keeps its default false: the answers, the three lifelines, back and take the money.
PlayerControls controlsDuringSequence() {
    return {};
}

PlayerControls controlsAtReset() {
    PlayerControls controls;
    controls.back = true;
    return controls;
}

// audienceShown and the questions are left alone. Level 0 means the first showNextQuestion lands
// on level 1.
void GameSession::beginGame() {
    inProgress = true;
    fiftyAvailable = audienceAvailable = phoneAvailable = true;
    moneyTaken = false;
    level = 0;
    wonMoney = safeMoney = 0;
    firstClick = true;
}

// The level goes up before the lookup, so currentQuestion already reads the new level's record and
// its right answer.
void GameSession::showNextQuestion() {
    ++level;
    correctAnswer = currentQuestion().CorrectAnswer;
    answerEnabled.fill(true);
}

const QuestionRecord& GameSession::currentQuestion() const {
    // Clamping keeps the index inside the 15 records: level 0 reads questions[0], level 15 reads
    // questions[14], and anything above also reads questions[14].
    const int index = std::clamp(static_cast<int>(level), 1, MoneyLadder::kLevels) - 1;
    return questions[static_cast<std::size_t>(index)];
}

AnswerTexts GameSession::shownAnswerTexts() const {
    const QuestionRecord& q = currentQuestion();
    AnswerTexts texts = {q.AnswerA, q.AnswerB, q.AnswerC, q.AnswerD};
    // Slots switched off by 50:50 come back as empty strings, so the host's texts and the screen
    // see them blank.
    for (std::size_t slot = 0; slot < texts.size(); ++slot)
        if (!answerEnabled[slot]) texts[slot].clear();
    return texts;
}

int GameSession::lifelinesLeft() const {
    return int(fiftyAvailable) + int(audienceAvailable) + int(phoneAvailable);
}

PlayerControls GameSession::controlsWhilePlayerActs() const {
    PlayerControls controls;
    controls.answers = answerEnabled;
    controls.fifty = fiftyAvailable;
    controls.audience = audienceAvailable;
    controls.phone = phoneAvailable;
    controls.back = true;
    controls.takeMoney = !moneyTaken;
    return controls;
}

bool GameSession::acceptAnswer() {
    firstClick = true;
    // At level 0, or with no chart up, nothing changes and false is returned. Either way
    // firstClick is set first, so the next click may be doubted again.
    if (level == 0 || !audienceShown) return false;
    audienceShown = false;
    return true;
}

Judgement GameSession::judge(std::uint8_t code) {
    Judgement judgement;
    // A wrong answer leaves wonMoney and safeMoney untouched. It books the guaranteed sum and
    // shows it on the banner.
    if (!isCorrect(code)) {
        judgement.verdict = Verdict::Wrong;
        judgement.banner = amountBanner(ladderText(safeMoney));
        judgement.bookedMoney = safeMoney;
        return judgement;
    }
    // The prize is set before safeMoneyAfter runs, which gets the old guaranteed sum. Only the
    // million books money here: the other right verdicts keep bookedMoney at 0.
    wonMoney = MoneyLadder::prize(level);
    safeMoney = MoneyLadder::safeMoneyAfter(level, safeMoney);
    judgement.banner = amountBanner(ladderText(wonMoney));
    if (level == MoneyLadder::kLevels) {
        judgement.verdict = Verdict::Million;
        judgement.bookedMoney = wonMoney;
    } else if (MoneyLadder::isSafeLevel(level)) {
        judgement.verdict = Verdict::RightOnSafeLevel;
    } else {
        judgement.verdict = Verdict::Right;
    }
    return judgement;
}

int GameSession::takeMoney() {
    // Nothing guards a second call: it returns the same wonMoney again.
    moneyTaken = true;
    return wonMoney;
}

std::string millionaireBanner(std::string_view playerName) {
    // The name's bytes are copied as they are; only the title passes through cp1251.
    return std::string(playerName) + cp1251(" - МИЛЛИОНЕР");
}

std::string takeMoneyBanner(int amount) {
    return amountBanner(plainAmount(amount));
}

} // namespace kv
