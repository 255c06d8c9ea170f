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

    void on() override { gameon(); }
    void off() override { gameoff(); }
    void gameon();
    void gameoff();
    // Puts every control into its idle state before and after each game.
    void sbros();
    // The idle look of ladder row `level` (1 .. 15).
    void showLadderRowIdle(int level);
    // Marks level n as reached on the ladder; the row below returns to rest.
    void numqwest(int n);
    // The player may act: his buttons follow the game, the thinking timer runs.
    void onply();
    // A sequence runs: every button of the player is dead, the thinking timer stops.
    void offply();
    // The large banner in place of the answers for `seconds`.
    void viigrish(const QString& text, double seconds);

    // --- Sign-in ---
    void userChange();
    void passwordChange();

    // --- The game ---
    void l_gb3Click(); // start
    void l_gb2Click(); // take the money
    void answerClick(int slot);
    // The doubt, acceptance, judging and the next question; 0 shows the first question.
    void playprocess(std::uint8_t code);
    // After the money was taken, a pick is only revealed right or wrong.
    void takemoney(std::uint8_t code);
    // The host speaks: a phrase drawn from the group's table replaces his text.
    void messages(HostGroup group);
    void playTimer();

    // --- Lifelines ---
    // The icons' black areas take `colour`: only a freshly loaded bitmap changes.
    void p1flood(std::int64_t colour);
    void p2flood(std::int64_t colour);
    void p3flood(std::int64_t colour);
    // Loads an icon button's bitmap afresh (when its file exists), wiping earlier tints.
    void reloadIcon(SkinButton* button);
    // Loads an icon button's bitmap afresh and tints it (pointer, press, use).
    void retintButton(SkinButton* button, std::int64_t colour);
    void l_gp1Click(); // 50:50
    void l_gp2Click(); // ask the audience
    void l_gp3Click(); // phone a friend

    // --- The rules walkthrough ---
    // Prepares the screen for the walkthrough: the reset's look, every button dead, the sign-in
    // hidden. The script starts a second later (timer `demo`).
    void Pravila();
    // Plays the walkthrough's script, then puts the screen back for a game and returns to the
    // about screen. A program that ends meanwhile ends the script too.
    void demoTimer();

    GameSession session;

    // Buttons: back, start, take the money; the lifelines 50:50, audience, phone.
    SkinButton *l_gb1, *l_gb2, *l_gb3;
    SkinButton *l_gp1, *l_gp2, *l_gp3;
    SkinPicture *p_gb1, *p_gb2, *p_gb3, *p_gp1, *p_gp2, *p_gp3;
    // The question and the four answers (A .. D) with their letter labels.
    SkinButton *l_gq, *l_go1, *l_go2, *l_go3, *l_go4;
    SkinPicture *p_gq, *p_go1, *p_go2, *p_go3, *p_go4;
    QLabel *Label3, *Label6, *Label4, *Label5; // "A:", "B:", "C:", "D:"

    QFrame *Bevel1, *Bevel2;
    QLabel *Label1, *Label2; // "Пароль:", "Имя игрока:"
    QComboBox* user;
    QLineEdit* password;
    // The audience chart: background, bars A .. D, percentages A .. D.
    SkinPicture* fon_zal;
    std::array<SkinPicture*, 4> o_zal{}; // o1_zal .. o4_zal
    std::array<QLabel*, 4> l_zal{};      // l1_zal .. l4_zal
    SkinPicture* imgdop;                 // the picture above the host's text
    QLabel* talk;                        // the host's text
    // The ladder, indexed by level 1 .. 15 (index 0 unused): q1[n] is the label q1<n> with the
    // level number, q2[n] the label q2<n> with the amount.
    std::array<QLabel*, kLevels + 1> q1{};
    std::array<QLabel*, kLevels + 1> q2{};
    // The short bars: Shape1 .. Shape6 join the answer panels, Shape7 and Shape8 the question.
    std::array<QWidget*, 9> Shape{}; // index 1 .. 8

    QTimer TimUser1, TimUser2, TimPass1, Timpass2, play, demo;

    // The answers by slot 0 .. 3 (A .. D).
    std::array<SkinButton*, 4> answerLabels() const { return {l_go1, l_go2, l_go3, l_go4}; }
    std::array<SkinPicture*, 4> answerPanels() const { return {p_go1, p_go2, p_go3, p_go4}; }
    std::array<QLabel*, 4> letterLabels() const { return {Label3, Label6, Label4, Label5}; }

protected:
    void formKeyDown(QKeyEvent* event) override;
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
    void enter(SkinButton* sender);
    void leave(SkinButton* sender);
    void Down(SkinButton* sender);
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
    void questionFont(int points);
    void rite(const Judgement& judgement);
    void mil();
    void lose(const Judgement& judgement);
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
    // A font size in points as this screen's pixels (the screen may be scaled).
    int pointsToPixels(int points) const;
    int scaled(int designPixels) const;
};

} // namespace kv
