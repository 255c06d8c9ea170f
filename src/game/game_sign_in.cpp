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
    nameBlinkRest.setInterval(kBlinkRestMs);
    nameBlinkLit.setInterval(kBlinkLitMs);
    passwordBlinkRest.setInterval(kBlinkRestMs);
    passwordBlinkLit.setInterval(kBlinkLitMs);
    // One blinking box: rest, lit, rest, ... each timer hands over to the other.
    const auto blink = [this](QTimer& from, QTimer& to, QWidget* box, bool lit) {
        connect(&from, &QTimer::timeout, this, [this, &from, &to, box, lit] {
            setBoxBackground(box, lit ? app().settings.ButtonEnter : kScreenBackground);
            box->repaint();
            from.stop();
            to.start();
        });
    };
    blink(nameBlinkRest, nameBlinkLit, nameBox, true);
    blink(nameBlinkLit, nameBlinkRest, nameBox, false);
    blink(passwordBlinkRest, passwordBlinkLit, passwordBox, true);
    blink(passwordBlinkLit, passwordBlinkRest, passwordBox, false);

    connect(nameBox, &QComboBox::editTextChanged, this, &GameScreen::nameChanged);
    connect(passwordBox, &QLineEdit::textChanged, this, &GameScreen::passwordChanged);
    for (QObject* box : {static_cast<QObject*>(nameBox), static_cast<QObject*>(nameBox->lineEdit()),
                         static_cast<QObject*>(passwordBox)}) {
        box->installEventFilter(this);
    }
}

void GameScreen::refillPlayerList() {
    // The drop-down offers the players of the table, sorted by name; the typed text stays.
    const QString typed = nameBox->currentText();
    const QSignalBlocker quiet(nameBox);
    nameBox->clear();
    if (app().players) {
        for (const std::string& name : namesInNameOrder(*app().players))
            nameBox->addItem(fromCp1251(name));
    }
    nameBox->setEditText(typed);
}

void GameScreen::setBoxBackground(QWidget* box, std::int64_t colour) {
    QPalette p = box->palette();
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
        p.setColor(role, colourFromValue(colour));
    box->setPalette(p);
}

void GameScreen::nameChanged() {
    if (session.inProgress) return; // emptying the hidden password box at the start lands here
    const std::optional<std::string> name = toCp1251(nameBox->currentText());
    const PlayerTable* players = app().players.get();
    std::optional<std::size_t> index;
    if (name && players) index = players->find(*name);
    NewNameRefusal refusal = NewNameRefusal::None;
    if (name && !index)
        refusal = players ? players->refusalForNewName(*name) : NewNameRefusal::TableFull;
    const SignInView view = evaluateSignIn(name, index.has_value(), refusal);

    startButton->setTag(view.startActive ? 1 : 0);
    showHostText(view.hostText);
    passwordBox->setVisible(view.passwordShown);
    passwordCaption->setVisible(view.passwordShown);
    nameBlinkLit.stop();
    passwordBlinkLit.stop();
    if (view.blinking == BlinkingBox::Name) {
        startIfStopped(nameBlinkRest);
    } else {
        nameBlinkRest.stop();
    }
    if (view.blinking == BlinkingBox::Password) {
        startIfStopped(passwordBlinkRest);
    } else {
        passwordBlinkRest.stop();
    }
    setBoxBackground(nameBox, kScreenBackground);
    setBoxBackground(passwordBox, kScreenBackground);

    if (view.state == SignInState::KnownPlayer) {
        session.playerIndex = static_cast<std::uint16_t>(*index);
        session.isNewPlayer = false;
    } else if (view.state == SignInState::NewPlayer) {
        session.isNewPlayer = true;
    }
}

void GameScreen::passwordChanged() {
    if (session.inProgress) return;
    const std::optional<std::string> name = toCp1251(nameBox->currentText());
    const bool known = name && app().players && app().players->find(*name);
    session.isNewPlayer = !known;
    if (known) nameChanged();
}

} // namespace kv
