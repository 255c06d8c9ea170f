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

// Half of one blink: a blink is one pause in the highlight colour and one in the other colour. So
// 12 blinks take 12 × 2 × 0.2 = 4.8 seconds, and 4 blinks take 1.6.
constexpr double kBlinkSeconds = 0.2;

} // namespace

// Player indices start at 1. A missing table, index 0 or an index past count() all give an empty
// name, and host phrases then get that empty name.
std::string GameScreen::playerName() const {
    const PlayerTable* players = app().players.get();
    if (!players || session.playerIndex < 1 || session.playerIndex > players->count()) return {};
    return players->at(session.playerIndex).Name;
}

// Reads the captions back from the labels and converts them to CP1251. A caption that cannot be
// converted, or one that was cleared, becomes an empty string.
AnswerTexts GameScreen::shownAnswerTexts() const {
    AnswerTexts texts;
    for (int slot = 0; slot < 4; ++slot)
        texts[slot] = toCp1251(answerLabels()[slot]->text()).value_or(std::string());
    return texts;
}

// Game texts are CP1251 bytes and are decoded before they are shown.
void GameScreen::showHostText(const std::string& cp1251Text) {
    // Character 13 breaks the host's line.
    talk->setText(fromCp1251(cp1251Text).replace(QChar(13), QChar(10)));
}

// The context is rebuilt on every call from the session, the current name and the captions on
// screen, so a phrase can quote what the player sees now. When kv::messages yields no phrase, the
// host's previous text stays.
void GameScreen::messages(HostGroup group) {
    const HostContext context = hostContext(session, playerName(), shownAnswerTexts());
    if (const auto phrase = kv::messages(group, context, *app().random)) showHostText(*phrase);
}

// Connected to the play timer, so it fires every 30 seconds while the player is thinking.
void GameScreen::playTimer() {
    const HostContext context = hostContext(session, playerName(), shownAnswerTexts());
    showHostText(thinkingTimerPhrase(context, *app().random));
}

void GameScreen::stopMusicAndEffect() {
    app().sound->stopMusic();
    app().sound->stopEffect();
}

// A level without background music yields an empty name, and then nothing is played.
void GameScreen::restartLevelMusic() {
    const std::string music = backgroundMusic(session.level);
    if (!music.empty()) app().sound->playsnd(QString::fromStdString(music), Channel::Music);
}

// The sign-in is locked and focus moves to the screen before the questions are drawn. Each early
// return below goes through sbros, which unlocks the name box and gives it the focus again.
void GameScreen::l_gb3Click() {
    if (!l_gb3->live()) return;
    PauseService& pause = *app().pause;
    pause.clearSkip();
    app().sound->playklk(ClickKind::In);
    l_gb3->setTag(0);
    l_gb1->setTag(0);
    user->setEnabled(false);
    password->hide();
    Label1->hide();
    TimPass1.stop(); // the hidden box no longer asks for attention
    Timpass2.stop();
    setFocusProxy(nullptr);
    setFocus(); // the answer keys now reach the screen
    session.beginGame();
    retintIcon({l_gb3, kStartIcon.bitmap, kStartGamePoint}, app().settings.Button);

    const DrawnGame drawn = loadqwest(app().updates, *app().random);
    // Any draw that fails shows its message. A damaged question base ends the program with code 1,
    // and every other failure resets the screen so the player can try again.
    if (drawn.outcome != DrawnGame::Outcome::Drawn) {
        app().dialogs->message(QString::fromStdString(drawn.message));
        if (drawn.outcome == DrawnGame::Outcome::Damaged) {
            endProgram(1);
        }
        sbros();
        return;
    }
    session.questions = drawn.questions;

    PlayerTable& players = *app().players;
    // A new player's row is created from the typed name and password. The returned index becomes
    // session.playerIndex, and the list is refilled so the name shows in the box. A known player
    // only has the game start recorded.
    if (session.isNewPlayer) {
        const auto name = toCp1251(user->currentText());
        const auto secret = toCp1251(password->text());
        const auto created =
            players.create(name.value_or(std::string()), secret.value_or(std::string()));
        if (const auto* refusal = std::get_if<NewNameRefusal>(&created)) {
            // The sign-in refuses such names already; the table has the last word.
            sbros();
            showHostText(refusalText(*refusal));
            return;
        }
        session.playerIndex = static_cast<std::uint16_t>(std::get<std::size_t>(created));
        refillPlayerList();
    } else {
        players.recordGameStart(session.playerIndex);
    }

    messages(HostGroup::GameStart);
    pause.setGameRunning(true);
    pause.delay(0.5);
    stopMusicAndEffect();
    app().sound->playsnd(QStringLiteral("begin.wav"), Channel::Effects);
    pause.delay(2);
    pause.delaysnd(11);
    password->clear();
    pause.clearSkip();
    // The first call goes down the same path as an answer, but with code 0 instead of a slot's
    // code.
    playprocess(0);
}

// The pressed colours go on first. Once the money is taken, a pick goes to takemoney, which only
// shows whether it was right and records nothing.
void GameScreen::answerClick(int slot) {
    if (!answerLabels()[slot]->live()) return;
    app().pause->clearSkip();
    recolour(answerPanels()[slot], app().settings.ButtonEnter, kAnswerPoint);
    setColour({letterLabels()[slot]}, app().settings.TextEnter);
    const std::uint8_t code = answerCode(slot);
    if (session.moneyTaken) {
        takemoney(code);
    } else {
        playprocess(code);
    }
}

void GameScreen::playprocess(std::uint8_t code) {
    PauseService& pause = *app().pause;
    const std::string chosen =
        answerSlot(code) ? shownAnswerTexts()[*answerSlot(code)] : std::string();
    const DoubtDecision doubt = considerDoubt(session, code, playerName(), chosen, *app().random);
    // When the host holds the answer back, nothing is accepted and the buttons keep their state,
    // so the player picks again through answerClick.
    if (doubt.held) {
        if (doubt.phrase) showHostText(*doubt.phrase);
        pause.clearSkip();
        return;
    }

    // When the result says a chart is up, it is taken down only here, as the answer goes to
    // judging.
    const bool chartComesDown = session.acceptAnswer();
    offply();
    bool nextQuestion = true;
    // Judging is skipped at level 0, so that call goes straight to showing a question.
    if (session.level != 0) {
        if (chartComesDown) hideAudienceChart();
        app().sound->stopMusic();
        messages(HostGroup::AnswerAccepted);
        pause.setGameRunning(true);
        app().sound->playsnd(QStringLiteral("yellow.wav"), Channel::Effects);
        pause.delay(1);
        pause.delaysnd(2.5);
        const Judgement judgement = session.judge(code);
        // The ladder advances only for a right answer; after a wrong one it keeps the last row
        // reached.
        if (judgement.verdict != Verdict::Wrong) numqwest(session.level);
        switch (judgement.verdict) {
        case Verdict::Right:
        case Verdict::RightOnSafeLevel:
            rite(judgement);
            break;
        case Verdict::Million:
            mil();
            break;
        case Verdict::Wrong:
            lose(judgement);
            break;
        }
        restAllAnswers();
        // By this point mil and lose have already reset the screen with sbros. The flag from the
        // judgement decides whether a new question follows.
        nextQuestion = judgement.nextQuestionFollows();
    }

    // Cleared on every path, also when the game just ended.
    l_gq->clear();
    for (SkinButton* answer : answerLabels())
        answer->clear();
    if (nextQuestion) {
        session.showNextQuestion();
        stopMusicAndEffect();
        restartLevelMusic();
        messages(HostGroup::NextQuestion);
        showQuestion();
        showExtraPicture();
        onply();
    }
    pause.clearSkip();
}

// Font sizes add the question's own size to the setting in FontSize, and max(1) keeps at least one
// pixel. The answers then appear one by one: the first 2 seconds after the question, the others
// 1.5 seconds apart, so D shows 6.5 seconds after the question.
void GameScreen::showQuestion() {
    PauseService& pause = *app().pause;
    const QuestionRecord& q = session.currentQuestion();
    const int fontSize = app().settings.FontSize;
    questionFont(q.QuestionFontSize + fontSize);
    for (SkinButton* answer : answerLabels()) {
        QFont font = answer->font();
        font.setPixelSize(std::max(1, pointsToPixels(q.AnswerFontSize + fontSize)));
        answer->setFont(font);
    }
    l_gq->setText(fromCp1251(q.Question));
    const std::string* texts[] = {&q.AnswerA, &q.AnswerB, &q.AnswerC, &q.AnswerD};
    pause.delay(2);
    for (int slot = 0; slot < 4; ++slot) {
        if (slot > 0) pause.delay(1.5);
        answerLabels()[slot]->setText(fromCp1251(*texts[slot]));
    }
}

// When the drawn file is missing, imgdop keeps the image it had, and the width test below runs on
// that image.
void GameScreen::showExtraPicture() {
    if (!app().extraPicturesAvailable) return;
    const ExtraPictureCounts counts{app().postPictureCount, app().level5PictureCount,
                                    app().level10PictureCount, app().level15PictureCount};
    const QString file =
        QString::fromStdString(drawExtraPicture(session.level, counts, *app().random));
    if (app().assetExists(file)) imgdop->load(app().asset(file));
    // A narrow picture lets the background show around its drawing.
    imgdop->setTransparent(imgdop->image().width() < 340);
}

// Puts every slot back into its resting look: Button panel, TextEnter caption and TextActivate
// letter.
void GameScreen::restAllAnswers() {
    const Settings& s = app().settings;
    for (int slot = 0; slot < 4; ++slot) {
        recolour(answerPanels()[slot], s.Button, kAnswerPoint);
        answerLabels()[slot]->setCaptionColour(s.TextEnter);
        setColour({letterLabels()[slot]}, s.TextActivate);
    }
}

// Each blink ends on ButtonActivate, so the right panel stays highlighted when the loop is done.
// Returns at once when the right answer has no valid slot.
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

// Only the right slot blinks, and its letter swaps colours with each blink. The chosen wrong panel
// keeps the ButtonEnter tint that answerClick gave it, so both stay visible side by side.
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

// Four blinks (1.6 seconds), then the cue's extra wait when it has one, then the judgement's
// banner for 3 seconds.
void GameScreen::rite(const Judgement& judgement) {
    messages(HostGroup::RightAnswer);
    stopMusicAndEffect();
    const RightAnswerCue cue = rightAnswerCue(session.level);
    app().sound->playsnd(QString::fromStdString(cue.sound), Channel::Effects);
    blinkRightAnswer(4);
    if (cue.waitSeconds > 0) app().pause->delaysnd(cue.waitSeconds);
    viigrish(fromCp1251(judgement.banner), 3);
    app().pause->clearSkip();
}

// Twelve blinks, then two banners: the top prize for 2 seconds and the player's name for 4. The
// top prize is recorded before sbros resets the session.
void GameScreen::mil() {
    messages(HostGroup::Million);
    stopMusicAndEffect();
    app().sound->playsnd(QStringLiteral("begin.wav"), Channel::Effects);
    blinkRightAnswer(12);
    app().pause->delaysnd(1);
    viigrish(fromCp1251(amountBanner(ladderText(MoneyLadder::kTopPrize))), 2);
    viigrish(fromCp1251(millionaireBanner(playerName())), 4);
    app().pause->delaysnd(7);
    app().players->recordWinnings(session.playerIndex, MoneyLadder::kTopPrize);
    sbros();
    app().pause->clearSkip();
}

// After twelve blinks the loss banner shows for 3 seconds. The money the judgement booked is then
// recorded.
void GameScreen::lose(const Judgement& judgement) {
    messages(HostGroup::WrongAnswer);
    stopMusicAndEffect();
    app().sound->playsnd(QStringLiteral("false.wav"), Channel::Effects);
    blinkRightAgainstWrong(12);
    app().pause->delaysnd(1);
    viigrish(fromCp1251(judgement.banner), 3);
    sbros();
    app().players->recordWinnings(session.playerIndex, judgement.bookedMoney);
}

// Taking the money shows its banner for 4 seconds. The question then comes back on screen, but
// without judging.
void GameScreen::l_gb2Click() {
    if (!l_gb2->live()) return;
    PauseService& pause = *app().pause;
    pause.clearSkip();
    offply();
    retintButton(l_gb2, app().settings.Button);
    messages(HostGroup::MoneyTaken);
    stopMusicAndEffect();
    app().sound->playsnd(QStringLiteral("begin.wav"), Channel::Effects);
    pause.delaysnd(1);
    viigrish(fromCp1251(takeMoneyBanner(session.wonMoney)), 4);
    l_gq->clear();
    pause.delaysnd(8);

    // The question comes back for a pick that no longer costs anything.
    const QuestionRecord& q = session.currentQuestion();
    questionFont(q.QuestionFontSize + app().settings.FontSize);
    l_gq->setText(fromCp1251(q.Question));
    // viigrish has emptied the answer captions, so the texts come from the session rather than
    // from the labels.
    const AnswerTexts texts = session.shownAnswerTexts();
    for (int slot = 0; slot < 4; ++slot)
        answerLabels()[slot]->setText(fromCp1251(texts[slot]));
    pause.delaysnd(2);

    // The amount from takeMoney is recorded here. From now on answerClick sees session.moneyTaken
    // and routes picks to takemoney.
    app().players->recordWinnings(session.playerIndex, session.takeMoney());
    onply();
    pause.clearSkip();
}

// The message and the blink pattern depend on whether the pick was right. About 4.8 seconds of
// blinking and a 3-second pause follow, then the screen resets.
void GameScreen::takemoney(std::uint8_t code) {
    offply();
    const bool right = session.isCorrect(code);
    messages(right ? HostGroup::PickRightAfterTaking : HostGroup::PickWrongAfterTaking);
    if (right) {
        blinkRightAnswer(12);
    } else {
        blinkRightAgainstWrong(12);
    }
    app().pause->delay(3);
    sbros();
    app().pause->clearSkip();
}

} // namespace kv
