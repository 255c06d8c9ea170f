// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game screen: the layout, showing and hiding it, the reset of every control to its idle
// look, the sign-in, the course of a game, taking the money and the three lifelines. The rules
// (the ladder, the judging, the host's phrases, the doubt, the lifelines' draws) live in the
// pure layer; this class shows them and runs their timed sequences.
//
// The members are split by concern: game_screen.cpp (layout, show/hide, reset, ladder, banner,
// button looks), game_sign_in.cpp, game_play.cpp (a game from start to end, taking the money,
// the host), game_lifelines.cpp, game_walkthrough.cpp (the rules walkthrough) and game_keys.cpp.

// Screens never include each other; they ask the screen host to navigate (app/navigation.h).
#if !defined(KV_SCREEN_GAME) && !defined(KV_ALL_SCREENS)
#error "game_screen.h belongs to the game screen's own files and the screen host"
#endif

#include "app/app_screen.h"
#include "game/game_session.h"
#include "game/icon_skins.h"
#include "ui/click_tracker.h"

#include <QTimer>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace kv {

enum class HostGroup : std::uint8_t;
struct Judgement;
struct WalkthroughStep;
enum class WalkthroughButton : std::uint8_t;

class GameScreen : public AppScreen {
    Q_OBJECT
public:
    static constexpr int kLevels = 15;

    GameScreen(AppContext& app, ScreenHost& host, Navigator& navigator);

    void on() override;
    void off() override;
    // Puts every control into its idle state before and after each game.
    void resetToSignIn();
    // The idle look of ladder row `level` (1 .. 15).
    void showLadderRowIdle(int level);
    // Marks level n as reached on the ladder; the row below returns to rest.
    void highlightLadderLevel(int n);
    // The player may act: his buttons follow the game, the thinking timer runs.
    void letPlayerAct();
    // A sequence runs: every button of the player is dead, the thinking timer stops.
    void lockPlayerDuringSequence();
    // The large banner in place of the answers for `seconds`.
    void showWinningsBanner(const QString& text, double seconds);

    // --- Sign-in ---
    void nameChanged();
    void passwordChanged();

    // --- The game ---
    void startGame();
    void takeMoney();
    void chooseAnswer(int slot);
    // The doubt, acceptance, judging and the next question; 0 shows the first question.
    void processAnswer(std::uint8_t code);
    // After the money was taken, a pick is only revealed right or wrong.
    void revealPickAfterTakingMoney(std::uint8_t code);
    // The host speaks: a phrase drawn from the group's table replaces his text.
    void hostSays(HostGroup group);
    void thinkingTimerElapsed();

    // --- Lifelines ---
    // Loads an icon button's bitmap afresh (when its file exists, wiping earlier tints) and
    // tints its black areas (pointer, press, use).
    void retintButton(SkinButton* button, std::int64_t colour);
    void useFiftyFifty();
    void askTheAudience();
    void phoneAFriend();

    // --- The rules walkthrough ---
    // Prepares the screen for the walkthrough: the reset's look, every button dead, the sign-in
    // hidden. The script starts a second later (walkthroughTimer).
    void prepareWalkthrough();
    // Plays the walkthrough's script, then puts the screen back for a game and returns to the
    // about screen. A program that ends meanwhile ends the script too.
    void runWalkthrough();

    GameSession session;

    // Each control's name in the screen's design is its objectName, quoted after it here.
    // Icon buttons: back "l_gb1", start "l_gb3", take the money "l_gb2"; the lifelines 50:50
    // "l_gp1", ask the audience "l_gp2", phone a friend "l_gp3". Each lies over its picture
    // ("p_gb1" .. "p_gp3"); the lifelines' pictures are crossed out once used.
    SkinButton *backButton, *takeMoneyButton, *startButton;
    SkinButton *fiftyFiftyButton, *audienceButton, *phoneButton;
    SkinPicture *fiftyFiftyPicture, *audiencePicture, *phonePicture;
    // The question "l_gq" on "p_gq" and the four answers A .. D ("l_go1" .. "l_go4" on "p_go1"
    // .. "p_go4") with their letters "A:" "Label3", "B:" "Label6", "C:" "Label4", "D:" "Label5".
    SkinButton *questionLabel, *answerLabelA, *answerLabelB, *answerLabelC, *answerLabelD;
    SkinPicture *questionPanel, *answerPanelA, *answerPanelB, *answerPanelC, *answerPanelD;
    QLabel *letterLabelA, *letterLabelB, *letterLabelC, *letterLabelD;

    // The frames around the lifelines and the ladder ("Bevel1") and around the buttons and the
    // sign-in ("Bevel2"); the sign-in's captions "Пароль:" ("Label1") and "Имя игрока:"
    // ("Label2") and its boxes ("user", "password").
    QFrame *ladderFrame, *signInFrame;
    QLabel *passwordCaption, *nameCaption;
    QComboBox* nameBox;
    QLineEdit* passwordBox;
    // The audience's vote: the chart "fon_zal", its bars A .. D ("o1_zal" .. "o4_zal") and
    // their percentages ("l1_zal" .. "l4_zal").
    SkinPicture* audienceChart;
    std::array<SkinPicture*, 4> audienceBars{};
    std::array<QLabel*, 4> audienceShares{};
    SkinPicture* questionPicture; // "imgdop": the picture above the host's text
    QLabel* hostText;             // "talk"
    // The prize ladder, indexed by level 1 .. 15 (index 0 unused): the level numbers ("q11" ..
    // "q115") and the amounts ("q21" .. "q215").
    std::array<QLabel*, kLevels + 1> ladderLevels{};
    std::array<QLabel*, kLevels + 1> ladderAmounts{};
    // The short bars joining the answer panels ("Shape1" .. "Shape6") and the question
    // ("Shape7", "Shape8") to the screen's edges.
    std::array<QWidget*, 6> answerBars{};
    std::array<QWidget*, 2> questionBars{};

    // The sign-in's blinking boxes: each rests, then is lit (in the design "TimUser1" and
    // "TimUser2" for the name, "TimPass1" and "Timpass2" for the password); the thinking timer
    // ("play"); the rules walkthrough's timer ("demo").
    QTimer nameBlinkRest, nameBlinkLit, passwordBlinkRest, passwordBlinkLit;
    QTimer thinkingTimer, walkthroughTimer;

    // The answers by slot 0 .. 3 (A .. D).
    std::array<SkinButton*, 4> answerLabels() const {
        return {answerLabelA, answerLabelB, answerLabelC, answerLabelD};
    }
    std::array<SkinPicture*, 4> answerPanels() const {
        return {answerPanelA, answerPanelB, answerPanelC, answerPanelD};
    }
    std::array<QLabel*, 4> letterLabels() const {
        return {letterLabelA, letterLabelB, letterLabelC, letterLabelD};
    }

protected:
    void handleKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the answer panels take their colour during play (the reset fills their middle).
    static constexpr QPoint kAnswerPoint{100, 25};

    // An icon button: its bitmap and the points of its black areas that take the colour.
    struct Icon {
        SkinButton* button;
        std::string_view bitmap;
        std::span<const FillPoint> points;
    };
    QList<SkinButton*> allButtons() const;
    void loadAndTintSkins();
    // Loads an icon's bitmap afresh (its black areas are tinted only once) and tints it.
    void retintIcon(const Icon& icon, std::int64_t colour);
    void fillIcon(const Icon& icon, std::int64_t colour);
    const Icon* iconOf(const SkinButton* button) const;
    std::vector<Icon> icons_;

    // The game screen's own button look (entry, leave, press).
    void wireButtonLooks();
    void pointerEntered(SkinButton* sender);
    void pointerLeft(SkinButton* sender);
    void pointerPressed(SkinButton* sender);
    int answerSlotOf(const SkinButton* button) const;
    std::array<ClickTracker, 4> letterClicks_; // the letters "A:" .. "D:" click their answers
    void applyControls(const PlayerControls& controls);
    // The reset's texts and colours: question, answers, sign-in boxes, host, ladder, chart.
    void resetTextsAndColours();

    // Walkthrough helpers; each returns false once the program is ending, which ends the script.
    bool perform(const WalkthroughStep& step);
    bool walkthroughPause(double seconds);
    bool blink(SkinButton* button, int times);
    SkinButton* walkthroughButton(WalkthroughButton button) const;
    QList<QWidget*> signInControls() const;
    void showSampleAnswers(int first, int last, bool shown);
    void pauseOrResumeWalkthroughMusic(bool pause);
    void finishWalkthrough();

    // Sign-in helpers.
    void refillPlayerList();
    void setBoxBackground(QWidget* box, std::int64_t colour);
    void wireSignIn();
    // Keys typed in the name and password boxes that stand for the screen's buttons.
    bool boxKeyFilter(QObject* watched, QEvent* event);

    // Play helpers.
    std::string playerName() const;
    AnswerTexts shownAnswerTexts() const;
    void showHostText(const std::string& cp1251Text);
    void showQuestion();
    void revealAnswers();
    void showExtraPicture();
    void restartLevelMusic();
    void stopMusicAndEffect();
    void setQuestionFontPoints(int points);
    void celebrateRightAnswer(const Judgement& judgement);
    void winTheMillion();
    void loseTheGame(const Judgement& judgement);
    // The right answer blinks: lit and pressed colours in turn.
    void blinkRightAnswer(int times);
    // The right answer blinks against the wrong pick, its letter flashing too.
    void blinkRightAgainstWrong(int times);
    void restAllAnswers();
    void hideAudienceChart();
    // Empties the chart's pictures and percentages, whether or not their files exist.
    void emptyAudienceChart();
    // The chart's background and bars, each when its file exists.
    void loadAudienceChart();
    // The percentages and bars of a vote, A .. D; the chart's pictures as loaded.
    void showVote(const std::array<int, 4>& shares);
    void markLifelineUsed(SkinPicture* picture);
    // Adds the winnings to the player's account and saves it.
    void bookWinnings(std::int32_t roubles);
    // A player's file that could not be written: the reason goes to stderr now, the notice to
    // the host's text when the game has ended (resetToSignIn), where no phrase of the game follows
    // it.
    void noteFailedSave(const std::string& reason);
    QString unsavedNotice_;
    // A font size in points as this screen's pixels (the screen may be scaled).
    int scaledPixelsForPoints(int points) const;
    int scaled(int designPixels) const;
};

} // namespace kv
