// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard of the game screen: every button has its key, and the answers are chosen by
// the physical keys A, B, C, D or the digits 1 to 4, whatever layout is active.
#include "game/game_screen.h"

#include "ui/skin_picture.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace kv {

namespace {

// Where the platform reports XKB keycodes, the physical letter keys are known by them; on the
// Russian layout the keys A, B, C, D type Ф, И, С, В and their Qt keys are those letters.
bool platformGivesXkbKeycodes() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")) ||
           platform == QLatin1String("offscreen");
}

constexpr quint32 kXkbKeyA = 38;
constexpr quint32 kXkbKeyB = 56;
constexpr quint32 kXkbKeyC = 54;
constexpr quint32 kXkbKeyD = 40;

// The answer slot 0 .. 3 a key stands for, or -1.
int answerSlotOfKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_A:
    case Qt::Key_1:
        return 0;
    case Qt::Key_B:
    case Qt::Key_2:
        return 1;
    case Qt::Key_C:
    case Qt::Key_3:
        return 2;
    case Qt::Key_D:
    case Qt::Key_4:
        return 3;
    default:
        break;
    }
    if (!platformGivesXkbKeycodes()) return -1;
    switch (event.nativeScanCode()) {
    case kXkbKeyA:
        return 0;
    case kXkbKeyB:
        return 1;
    case kXkbKeyC:
        return 2;
    case kXkbKeyD:
        return 3;
    default:
        return -1;
    }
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
