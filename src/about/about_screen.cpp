// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_screen.h"

#include "ui/pause_service.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QKeyEvent>
#include <QLabel>

namespace kv {

namespace {

// Builds the about screen once in the constructor and drives it through abouton and aboutoff,
// which on and off forward to. The constructor places four labels and two skinned buttons and
// wires the buttons to navigation: OK returns to the menu, Rules opens the walkthrough. abouton
// colours the texts, loads the button skins from kButtonBitmap and the background, and shows the
// panel last; aboutoff hides the panel first, then releases what abouton loaded. formKeyDown turns
// keys into clicks on the same two buttons.
const QString kButtonBitmap = QStringLiteral("but2.bmp");
constexpr QPoint kFillPoint{100, 25};

} // namespace

AboutScreen::AboutScreen(AppContext& app, ScreenHost& host, Navigator& navigator)
    : AppScreen(app, host, navigator) {
    const auto centredWrapped = Qt::AlignHCenter | Qt::AlignTop;
    Label5 = addLabel("Label5", {351, 8, 91, 36}, QStringLiteral("О игре"), 32, kWhite,
                      Qt::AlignHCenter | Qt::AlignTop);
    Label2 = addLabel("Label2", {324, 140, 162, 27}, QStringLiteral("Velor Company"), 24, kWhite,
                      centredWrapped);
    Label1 = addLabel("Label1", {224, 176, 373, 54},
                      QStringLiteral("Игру сделала команда «Квадреллы» в 2026 году"), 24, kWhite,
                      centredWrapped);
    Label3 = addLabel("Label3", {248, 240, 319, 54},
                      QStringLiteral("Мнения, пожелания, ошибки: README, раздел «Отзывы»"), 24,
                      kWhite, centredWrapped);
    // Label1 and Label3 get boxes 54 high, twice Label2's 27, so their longer texts can wrap onto
    // a second line.
    for (QLabel* label : {Label1, Label3})
        label->setWordWrap(true);

    l_ab2 = addButton("ab2", {316, 353, 169, 32}, {300, 344, 200, 50}, QStringLiteral("Правила"),
                      QStringLiteral("Посмотреть правила игры"));
    l_ab1 = addButton("ab1", {320, 429, 161, 32}, {300, 420, 200, 50}, QStringLiteral("OK"),
                      QStringLiteral("Понятно"));
    // Each pair of bars sits 21 below a button's outer box top, at y 365 and 441, and spans x
    // 0–300 and 500–800, flanking the 200-wide box at x 300–500.
    for (int top : {344, 420}) {
        addBar({0, top + 21, 300, 7});
        addBar({500, top + 21, 300, 7});
    }

    connect(l_ab1, &SkinButton::clicked, this, [this] { goTo(ScreenId::Menu, ClickKind::Out); });
    connect(l_ab2, &SkinButton::clicked, this,
            [this] { goTo(ScreenId::Walkthrough, ClickKind::In); });
}

void AboutScreen::abouton() {
    const Settings& s = app().settings;
    placeForDisplayMode();
    setColour({Label5, Label2}, s.TextAll);
    for (SkinButton* button : {l_ab1, l_ab2})
        button->setCaptionColour(s.TextActivate);
    paintEnabled = true;
    app().pause->clearSkip();
    showSkins({l_ab1, l_ab2}, kButtonBitmap, kFillPoint);
    loadBackground();
    setTags({l_ab1, l_ab2}, 1);
    app().pause->clearSkip();
    canClose = false;
    panel()->show();
}

void AboutScreen::aboutoff() {
    panel()->hide();
    paintEnabled = false;
    // Tags return to 0, matching the 1 set in abouton, and releaseSkins takes the same bitmap name
    // that showSkins used.
    setTags({l_ab1, l_ab2}, 0);
    app().pause->clearSkip();
    releaseSkins({l_ab1->picture(), l_ab2->picture()}, kButtonBitmap);
    releaseBackground();
}

// Return, Enter and Escape all act as OK, back to the menu; F1 acts as Rules.
void AboutScreen::formKeyDown(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        l_ab1->click();
        break;
    case Qt::Key_F1:
        l_ab2->click();
        break;
    default:
        ScreenFrame::formKeyDown(event);
    }
}

} // namespace kv
