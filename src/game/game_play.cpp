// SPDX-License-Identifier: GPL-3.0-or-later
// A game from the start button to its end: the questions with their pauses and sounds, the
// host's doubt, the judging and the booking, taking the money and the reveal after it.
#include "game/game_screen.h"

#include "data/question_base.h"
#include "data/random_source.h"
#include "game/doubt.h"
#include "game/host_phrases.h"
#include "game/level_cues.h"
#include "game/money_ladder.h"
#include "game/sign_in.h"
#include "records/player_table.h"
#include "ui/dialog_service.h"
#include "ui/pause_service.h"
#include "ui/qt_text.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace kv {

namespace {

constexpr double kBlinkSeconds = 0.2;

} // namespace

std::string GameScreen::playerName() const {
    const PlayerTable* players = app().players.get();
    if (!players || session.playerIndex < 1 || session.playerIndex > players->count()) return {};
    return players->at(session.playerIndex).Name;
}

AnswerTexts GameScreen::shownAnswerTexts() const {
    AnswerTexts texts;
    for (int slot = 0; slot < 4; ++slot)
        texts[slot] = toCp1251(answerLabels()[slot]->text()).value_or(std::string());
    return texts;
}

void GameScreen::showHostText(const std::string& cp1251Text) {
    // Character 13 breaks the host's line.
    hostText->setText(fromCp1251(cp1251Text).replace(QChar(13), QChar(10)));
}

void GameScreen::hostSays(HostGroup group) {
    const HostContext context = hostContext(session, playerName(), shownAnswerTexts());
    if (const auto phrase = kv::drawHostPhrase(group, context, *app().random))
        showHostText(*phrase);
}

void GameScreen::thinkingTimerElapsed() {
    const HostContext context = hostContext(session, playerName(), shownAnswerTexts());
    showHostText(thinkingTimerPhrase(context, *app().random));
}

void GameScreen::stopMusicAndEffect() {
    app().sound->stopMusic();
    app().sound->stopEffect();
}

void GameScreen::restartLevelMusic() {
    const std::string music = backgroundMusic(session.level);
    if (!music.empty()) app().sound->playSound(QString::fromStdString(music), Channel::Music);
}

void GameScreen::startGame() {
    if (!startButton->live()) return;
    PauseService& pause = *app().pause;
    pause.clearSkip();
    app().sound->playClick(ClickKind::In);
    startButton->setTag(0);
    backButton->setTag(0);
    nameBox->setEnabled(false);
    passwordBox->hide();
    passwordCaption->hide();
    passwordBlinkRest.stop(); // the hidden box no longer asks for attention
    passwordBlinkLit.stop();
    setFocusProxy(nullptr);
    setFocus(); // the answer keys now reach the screen
    session.beginGame();
    retintIcon({startButton, kStartIcon.bitmap, kStartGamePoint}, app().settings.Button);

    const DrawnGame drawn = drawGameQuestions(app().updates, *app().random);
    if (drawn.outcome != DrawnGame::Outcome::Drawn) {
        app().dialogs->message(QString::fromStdString(drawn.message));
        if (drawn.outcome == DrawnGame::Outcome::Damaged) {
            endProgram(1);
        }
        resetToSignIn();
        return;
    }
    session.questions = drawn.questions;

    PlayerTable& players = *app().players;
    std::string saveError;
    if (session.isNewPlayer) {
        const auto name = toCp1251(nameBox->currentText());
        const auto secret = toCp1251(passwordBox->text());
        const auto created = players.create(name.value_or(std::string()),
                                            secret.value_or(std::string()), &saveError);
        if (const auto* refusal = std::get_if<NewNameRefusal>(&created)) {
            // The sign-in refuses such names already; the table has the last word.
            resetToSignIn();
            showHostText(refusalText(*refusal));
            return;
        }
        session.playerIndex = static_cast<std::uint16_t>(std::get<std::size_t>(created));
        refillPlayerList();
        if (!saveError.empty()) noteFailedSave(saveError);
    } else if (!players.recordGameStart(session.playerIndex, &saveError)) {
        noteFailedSave(saveError);
    }

    hostSays(HostGroup::GameStart);
    pause.setGameRunning(true);
    pause.delay(0.5);
    stopMusicAndEffect();
    app().sound->playSound(QStringLiteral("begin.wav"), Channel::Effects);
    pause.delay(2);
    pause.delayForSound(11);
    passwordBox->clear();
    pause.clearSkip();
    processAnswer(0);
}

void GameScreen::chooseAnswer(int slot) {
    if (!answerLabels()[slot]->live()) return;
    app().pause->clearSkip();
    recolour(answerPanels()[slot], app().settings.ButtonEnter, kAnswerPoint);
    setColour({letterLabels()[slot]}, app().settings.TextEnter);
    const std::uint8_t code = answerCode(slot);
    if (session.moneyTaken) {
        revealPickAfterTakingMoney(code);
    } else {
        processAnswer(code);
    }
}

void GameScreen::processAnswer(std::uint8_t code) {
    PauseService& pause = *app().pause;
    const std::string chosen =
        answerSlot(code) ? shownAnswerTexts()[*answerSlot(code)] : std::string();
    const DoubtDecision doubt = considerDoubt(session, code, playerName(), chosen, *app().random);
    if (doubt.held) {
        if (doubt.phrase) showHostText(*doubt.phrase);
        pause.clearSkip();
        return;
    }

    const bool chartComesDown = session.acceptAnswer();
    lockPlayerDuringSequence();
    bool nextQuestion = true;
    if (session.level != 0) {
        if (chartComesDown) hideAudienceChart();
        app().sound->stopMusic();
        hostSays(HostGroup::AnswerAccepted);
        pause.setGameRunning(true);
        app().sound->playSound(QStringLiteral("yellow.wav"), Channel::Effects);
        pause.delay(1);
        pause.delayForSound(2.5);
        const Judgement judgement = session.judge(code);
        if (judgement.verdict != Verdict::Wrong) highlightLadderLevel(session.level);
        switch (judgement.verdict) {
        case Verdict::Right:
        case Verdict::RightOnSafeLevel:
            celebrateRightAnswer(judgement);
            break;
        case Verdict::Million:
            winTheMillion();
            break;
        case Verdict::Wrong:
            loseTheGame(judgement);
            break;
        }
        restAllAnswers();
        nextQuestion = judgement.nextQuestionFollows();
    }

    questionLabel->clear();
    for (SkinButton* answer : answerLabels())
        answer->clear();
    if (nextQuestion) {
        session.showNextQuestion();
        stopMusicAndEffect();
        restartLevelMusic();
        hostSays(HostGroup::NextQuestion);
        showQuestion();
        showExtraPicture();
        letPlayerAct();
    }
    pause.clearSkip();
}

void GameScreen::showQuestion() {
    PauseService& pause = *app().pause;
    const QuestionRecord& q = session.currentQuestion();
    const int fontSize = app().settings.FontSize;
    setQuestionFontPoints(q.QuestionFontSize + fontSize);
    for (SkinButton* answer : answerLabels()) {
        QFont font = answer->font();
        font.setPixelSize(std::max(1, scaledPixelsForPoints(q.AnswerFontSize + fontSize)));
        answer->setFont(font);
    }
    questionLabel->setText(fromCp1251(q.Question));
    const std::string* texts[] = {&q.AnswerA, &q.AnswerB, &q.AnswerC, &q.AnswerD};
    pause.delay(2);
    for (int slot = 0; slot < 4; ++slot) {
        if (slot > 0) pause.delay(1.5);
        answerLabels()[slot]->setText(fromCp1251(*texts[slot]));
    }
}

void GameScreen::showExtraPicture() {
    if (!app().extraPicturesAvailable) return;
    const ExtraPictureCounts counts{app().postPictureCount, app().level5PictureCount,
                                    app().level10PictureCount, app().level15PictureCount};
    const QString file =
        QString::fromStdString(drawExtraPicture(session.level, counts, *app().random));
    if (app().assetExists(file)) questionPicture->load(app().asset(file));
    // A narrow picture lets the background show around its drawing.
    questionPicture->setTransparent(questionPicture->image().width() < 340);
}

void GameScreen::restAllAnswers() {
    const Settings& s = app().settings;
    for (int slot = 0; slot < 4; ++slot) {
        recolour(answerPanels()[slot], s.Button, kAnswerPoint);
        answerLabels()[slot]->setCaptionColour(s.TextEnter);
        setColour({letterLabels()[slot]}, s.TextActivate);
    }
}

void GameScreen::blinkRightAnswer(int times) {
    const Settings& s = app().settings;
    const auto slot = answerSlot(session.correctAnswer);
    if (!slot) return; // a question without a valid right answer has nothing to show
    SkinPicture* panel = answerPanels()[*slot];
    for (int i = 0; i < times; ++i) {
        recolour(panel, s.ButtonEnter, kAnswerPoint);
        app().pause->delay(kBlinkSeconds);
        recolour(panel, s.ButtonActivate, kAnswerPoint);
        app().pause->delay(kBlinkSeconds);
    }
}

void GameScreen::blinkRightAgainstWrong(int times) {
    const Settings& s = app().settings;
    const auto right = answerSlot(session.correctAnswer);
    if (!right) return;
    const int slot = *right;
    answerLabels()[slot]->setCaptionColour(s.TextEnter);
    for (int i = 0; i < times; ++i) {
        recolour(answerPanels()[slot], s.Button, kAnswerPoint);
        setColour({letterLabels()[slot]}, s.TextActivate);
        app().pause->delay(kBlinkSeconds);
        recolour(answerPanels()[slot], s.ButtonActivate, kAnswerPoint);
        setColour({letterLabels()[slot]}, s.TextEnter);
        app().pause->delay(kBlinkSeconds);
    }
}

void GameScreen::celebrateRightAnswer(const Judgement& judgement) {
    hostSays(HostGroup::RightAnswer);
    stopMusicAndEffect();
    const RightAnswerCue cue = rightAnswerCue(session.level);
    app().sound->playSound(QString::fromStdString(cue.sound), Channel::Effects);
    blinkRightAnswer(4);
    if (cue.waitSeconds > 0) app().pause->delayForSound(cue.waitSeconds);
    showWinningsBanner(fromCp1251(judgement.banner), 3);
    app().pause->clearSkip();
}

void GameScreen::winTheMillion() {
    hostSays(HostGroup::Million);
    stopMusicAndEffect();
    app().sound->playSound(QStringLiteral("begin.wav"), Channel::Effects);
    blinkRightAnswer(12);
    app().pause->delayForSound(1);
    showWinningsBanner(fromCp1251(amountBanner(ladderText(MoneyLadder::kTopPrize))), 2);
    showWinningsBanner(fromCp1251(millionaireBanner(playerName())), 4);
    app().pause->delayForSound(7);
    bookWinnings(MoneyLadder::kTopPrize);
    resetToSignIn();
    app().pause->clearSkip();
}

void GameScreen::loseTheGame(const Judgement& judgement) {
    hostSays(HostGroup::WrongAnswer);
    stopMusicAndEffect();
    app().sound->playSound(QStringLiteral("false.wav"), Channel::Effects);
    blinkRightAgainstWrong(12);
    app().pause->delayForSound(1);
    showWinningsBanner(fromCp1251(judgement.banner), 3);
    bookWinnings(judgement.bookedMoney);
    resetToSignIn();
}

void GameScreen::bookWinnings(std::int32_t roubles) {
    std::string reason;
    if (!app().players->recordWinnings(session.playerIndex, roubles, &reason))
        noteFailedSave(reason);
}

void GameScreen::noteFailedSave(const std::string& reason) {
    unsavedNotice_ = failedSaveText(app().players->at(session.playerIndex), reason);
}

void GameScreen::takeMoney() {
    if (!takeMoneyButton->live()) return;
    PauseService& pause = *app().pause;
    pause.clearSkip();
    lockPlayerDuringSequence();
    retintButton(takeMoneyButton, app().settings.Button);
    hostSays(HostGroup::MoneyTaken);
    stopMusicAndEffect();
    app().sound->playSound(QStringLiteral("begin.wav"), Channel::Effects);
    pause.delayForSound(1);
    showWinningsBanner(fromCp1251(takeMoneyBanner(session.wonMoney)), 4);
    questionLabel->clear();
    pause.delayForSound(8);

    // The question comes back for a pick that no longer costs anything.
    const QuestionRecord& q = session.currentQuestion();
    setQuestionFontPoints(q.QuestionFontSize + app().settings.FontSize);
    questionLabel->setText(fromCp1251(q.Question));
    const AnswerTexts texts = session.shownAnswerTexts();
    for (int slot = 0; slot < 4; ++slot)
        answerLabels()[slot]->setText(fromCp1251(texts[slot]));
    pause.delayForSound(2);

    bookWinnings(session.takeMoney());
    letPlayerAct();
    pause.clearSkip();
}

void GameScreen::revealPickAfterTakingMoney(std::uint8_t code) {
    lockPlayerDuringSequence();
    const bool right = session.isCorrect(code);
    hostSays(right ? HostGroup::PickRightAfterTaking : HostGroup::PickWrongAfterTaking);
    if (right) {
        blinkRightAnswer(12);
    } else {
        blinkRightAgainstWrong(12);
    }
    app().pause->delay(3);
    resetToSignIn();
    app().pause->clearSkip();
}

} // namespace kv
