#pragma once

// The game screen's controls and frame: the layout, showing and hiding the screen, and the
// reset of every control to its idle look. The play itself builds on these members.

#include "ui/screen_frame.h"

#include <QTimer>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace kv {

class GameScreen : public ScreenFrame {
    Q_OBJECT
public:
    static constexpr int kLevels = 15;

    GameScreen(AppContext& app, ScreenHost& host);

    void on() override { gameon(); }
    void off() override { gameoff(); }
    void gameon();
    void gameoff();
    // Puts every control into its idle state before and after each game.
    void sbros();
    // The idle look of ladder row `level` (1 .. 15).
    void showLadderRowIdle(int level);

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

protected:
    void formKeyDown(QKeyEvent* event) override;

private:
    QList<SkinButton*> allButtons() const;
    void loadAndTintSkins();
};

} // namespace kv
