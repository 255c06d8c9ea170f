// SPDX-License-Identifier: GPL-3.0-or-later
// The sign-in before a game: the name box decides what the host says, which box blinks and
// whether the start button is live.
#include "game/game_screen.h"

#include "game/sign_in.h"
#include "records/player_table.h"
#include "ui/colour_value.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace kv {

namespace {

constexpr int kBlinkRestMs = 1000; // the box rests this long ...
constexpr int kBlinkLitMs = 800;   // ... and is lit this long

void startIfStopped(QTimer& timer) {
    if (!timer.isActive()) timer.start();
}

} // namespace

void GameScreen::wireSignIn() {
    TimUser1.setInterval(kBlinkRestMs);
    TimUser2.setInterval(kBlinkLitMs);
    TimPass1.setInterval(kBlinkRestMs);
    Timpass2.setInterval(kBlinkLitMs);
    // One blinking box: rest, lit, rest, ... each timer hands over to the other.
    const auto blink = [this](QTimer& from, QTimer& to, QWidget* box, bool lit) {
        connect(&from, &QTimer::timeout, this, [this, &from, &to, box, lit] {
            setBoxBackground(box, lit ? app().settings.ButtonEnter : kScreenBackground);
            box->repaint();
            from.stop();
            to.start();
        });
    };
    blink(TimUser1, TimUser2, user, true);
    blink(TimUser2, TimUser1, user, false);
    blink(TimPass1, Timpass2, password, true);
    blink(Timpass2, TimPass1, password, false);

    connect(user, &QComboBox::editTextChanged, this, &GameScreen::userChange);
    connect(password, &QLineEdit::textChanged, this, &GameScreen::passwordChange);
    for (QObject* box : {static_cast<QObject*>(user), static_cast<QObject*>(user->lineEdit()),
                         static_cast<QObject*>(password)}) {
        box->installEventFilter(this);
    }
}

void GameScreen::refillPlayerList() {
    // The drop-down offers the players of the table, sorted by name; the typed text stays.
    const QString typed = user->currentText();
    const QSignalBlocker quiet(user);
    user->clear();
    if (app().players) {
        for (const std::string& name : namesInNameOrder(*app().players))
            user->addItem(fromCp1251(name));
    }
    user->setEditText(typed);
}

void GameScreen::setBoxBackground(QWidget* box, std::int64_t colour) {
    QPalette p = box->palette();
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
        p.setColor(role, colourFromValue(colour));
    box->setPalette(p);
}

void GameScreen::userChange() {
    if (session.inProgress) return; // emptying the hidden password box at the start lands here
    const std::optional<std::string> name = toCp1251(user->currentText());
    const PlayerTable* players = app().players.get();
    std::optional<std::size_t> index;
    if (name && players) index = players->find(*name);
    NewNameRefusal refusal = NewNameRefusal::None;
    if (name && !index)
        refusal = players ? players->refusalForNewName(*name) : NewNameRefusal::TableFull;
    const SignInView view = evaluateSignIn(name, index.has_value(), refusal);

    l_gb3->setTag(view.startActive ? 1 : 0);
    showHostText(view.hostText);
    password->setVisible(view.passwordShown);
    Label1->setVisible(view.passwordShown);
    TimUser2.stop();
    Timpass2.stop();
    if (view.blinking == BlinkingBox::Name) {
        startIfStopped(TimUser1);
    } else {
        TimUser1.stop();
    }
    if (view.blinking == BlinkingBox::Password) {
        startIfStopped(TimPass1);
    } else {
        TimPass1.stop();
    }
    setBoxBackground(user, kScreenBackground);
    setBoxBackground(password, kScreenBackground);

    if (view.state == SignInState::KnownPlayer) {
        session.playerIndex = static_cast<std::uint16_t>(*index);
        session.isNewPlayer = false;
    } else if (view.state == SignInState::NewPlayer) {
        session.isNewPlayer = true;
    }
}

void GameScreen::passwordChange() {
    if (session.inProgress) return;
    const std::optional<std::string> name = toCp1251(user->currentText());
    const bool known = name && app().players && app().players->find(*name);
    session.isNewPlayer = !known;
    if (known) userChange();
}

} // namespace kv
