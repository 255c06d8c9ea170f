// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard of the game screen: every button has its key, and the answers are chosen by
// the physical keys A, B, C, D or the digits 1 to 4, whatever layout is active.
#include "game/game_screen.h"

#include "ui/physical_keys.h"
#include "ui/skin_picture.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace kv {

namespace {

// The answer slot 0 .. 3 a key stands for, or -1: the digits 1 to 4 (keypad too) and the
// keys A to D wherever the layout puts its own letters on them.
int answerSlotOfKey(const QKeyEvent& event) {
    if (event.key() >= Qt::Key_1 && event.key() <= Qt::Key_4) return event.key() - Qt::Key_1;
    const std::optional<char> letter = physicalLetter(event);
    if (letter && *letter >= 'A' && *letter <= 'D') return *letter - 'A';
    return -1;
}

// Keys that stand for a button even while a box has the keyboard.
bool isButtonKey(int key) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F5:
        return true;
    default:
        return false;
    }
}

} // namespace

void GameScreen::formKeyDown(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        l_gb3->click();
        return;
    case Qt::Key_Escape:
        l_gb1->click();
        return;
    case Qt::Key_F2:
        l_gb2->click();
        return;
    case Qt::Key_F3:
        l_gp1->click();
        return;
    case Qt::Key_F4:
        l_gp3->click();
        return;
    case Qt::Key_F5:
        l_gp2->click();
        return;
    case Qt::Key_Space:
        skipPauseAndEffect();
        return;
    default:
        break;
    }
    // In the sign-in the letters and digits are typing; the answers listen only during a game.
    if (user->isEnabled()) return;
    const int chosen = answerSlotOfKey(*event);
    if (chosen < 0) return;
    for (SkinButton* other : answerLabels()) {
        if (other != answerLabels()[chosen]) leave(other);
    }
    answerLabels()[chosen]->click();
}

bool GameScreen::boxKeyFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    if (watched != user && watched != user->lineEdit() && watched != password) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (isButtonKey(key->key())) {
        formKeyDown(key);
        return true;
    }
    // Space also types its blank into the box.
    if (key->key() == Qt::Key_Space) skipPauseAndEffect();
    return false;
}

} // namespace kv
