// SPDX-License-Identifier: GPL-3.0-or-later
#include "about/about_screen.h"

#include "ui/pause_service.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QKeyEvent>
#include <QLabel>

namespace kv {

namespace {

const QString kButtonBitmap = QStringLiteral("but2.bmp");
constexpr QPoint kFillPoint{100, 25};

} // namespace

AboutScreen::AboutScreen(AppContext& app, ScreenHost& host, Navigator& navigator)
    : AppScreen(app, host, navigator) {
    const auto centredWrapped = Qt::AlignHCenter | Qt::AlignTop;
    titleLabel = addLabel("Label5", {351, 8, 91, 36}, QStringLiteral("О игре"), 32, kWhite,
                          Qt::AlignHCenter | Qt::AlignTop);
    companyLabel = addLabel("Label2", {324, 140, 162, 27}, QStringLiteral("Velor Company"), 24,
                            kWhite, centredWrapped);
    creditsLabel = addLabel("Label1", {224, 176, 373, 54},
                            QStringLiteral("Игру сделала команда «Квадреллы» в 2026 году"), 24,
                            kWhite, centredWrapped);
    contactLabel = addLabel("Label3", {248, 240, 319, 54},
                            QStringLiteral("Мнения, пожелания, ошибки: README, раздел «Отзывы»"),
                            24, kWhite, centredWrapped);
    for (QLabel* label : {creditsLabel, contactLabel})
        label->setWordWrap(true);

    rulesButton = addButton("ab2", {316, 353, 169, 32}, {300, 344, 200, 50},
                            QStringLiteral("Правила"), QStringLiteral("Посмотреть правила игры"));
    okButton = addButton("ab1", {320, 429, 161, 32}, {300, 420, 200, 50}, QStringLiteral("OK"),
                         QStringLiteral("Понятно"));
    for (int top : {344, 420}) {
        addBar({0, top + 21, 300, 7});
        addBar({500, top + 21, 300, 7});
    }

    connect(okButton, &SkinButton::clicked, this, [this] { goTo(ScreenId::Menu, ClickKind::Out); });
    connect(rulesButton, &SkinButton::clicked, this,
            [this] { goTo(ScreenId::Walkthrough, ClickKind::In); });
}

void AboutScreen::on() {
    const Settings& s = app().settings;
    placeForDisplayMode();
    setColour({titleLabel, companyLabel}, s.TextAll);
    for (SkinButton* button : {okButton, rulesButton})
        button->setCaptionColour(s.TextActivate);
    paintEnabled = true;
    app().pause->clearSkip();
    showSkins({okButton, rulesButton}, kButtonBitmap, kFillPoint);
    loadBackground();
    setTags({okButton, rulesButton}, 1);
    app().pause->clearSkip();
    canClose = false;
    panel()->show();
}

void AboutScreen::off() {
    panel()->hide();
    paintEnabled = false;
    setTags({okButton, rulesButton}, 0);
    app().pause->clearSkip();
    releaseSkins({okButton->picture(), rulesButton->picture()}, kButtonBitmap);
    releaseBackground();
}

void AboutScreen::handleKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        okButton->click();
        break;
    case Qt::Key_F1:
        rulesButton->click();
        break;
    default:
        ScreenFrame::handleKey(event);
    }
}

} // namespace kv
