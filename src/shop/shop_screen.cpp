// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/shop_screen.h"

#include "ui/pause_service.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace kv {

namespace {

const QString kButtonBitmap = QStringLiteral("but2.bmp");
constexpr QPoint kFillPoint{100, 25};

} // namespace

ShopScreen::ShopScreen(AppContext& app, ScreenHost& host, Navigator& navigator)
    : AppScreen(app, host, navigator) {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    Label1 = addLabel("Label1", {323, 8, 0, 0}, QStringLiteral("Магазин"), 32, kWhite);
    Label17 = addLabel("Label17", {14, 64, 0, 0}, QStringLiteral("№"), 32, kGold);
    Label18 = addLabel("Label18", {56, 64, 0, 0}, QStringLiteral("Товар:"), 32, kGold);
    Label44 = addLabel("Label44", {458, 64, 0, 0}, QStringLiteral("Цена:"), 32, kGold);
    for (int row = 0; row < kRows; ++row) {
        const int top = 100 + row * 36;
        const std::string number = std::to_string(row + 1);
        rowNumbers[row] = addLabel(("Label" + std::to_string(row + 5)).c_str(), {6, top, 43, 36},
                                   QString::fromStdString(number), 32, kGold, right);
        t[row] = addLabel(("t" + number).c_str(), {56, top, 396, 36}, QString(), 27, kWhite,
                          Qt::AlignLeft | Qt::AlignVCenter);
        t[row]->setToolTip(QStringLiteral("Товар"));
        c[row] =
            addLabel(("c" + number).c_str(), {454, top, 103, 36}, QString(), 21, kWhite, right);
        c[row]->setToolTip(QStringLiteral("Цена товара"));
    }
    for (int top = 64; top <= 532; top += 36)
        addBar({4, top, 556, 3}, kWhite);
    for (int left : {4, 52, 453, 557})
        addBar({left, 64, 3, 471}, kWhite);

    Bevel1 = addBevel("Bevel1", {578, 64, 200, 189});
    Label2 = addLabel("Label2", {592, 68, 0, 0}, QStringLiteral("Имя игрока:"), 16, kWhite);
    user = addComboBox("user", {588, 92, 181, 27}, false);
    user->setToolTip(QStringLiteral("Выберите игрока"));
    Label3 = addLabel("Label3", {592, 124, 0, 0}, QStringLiteral("Пароль:"), 16, kWhite);
    password = addPasswordField("password", {588, 148, 181, 27});
    password->setToolTip(QStringLiteral("Введите свой пароль, если у вас он есть"));
    l_sb1 = addButton("sb1", {594, 197, 169, 38}, {578, 188, 200, 50}, QStringLiteral("Принять"),
                      QStringLiteral("Принять введенные данные о игроке: имя и пароль"));

    Bevel2 = addBevel("Bevel2", {578, 280, 200, 255});
    l_sb2 = addButton("sb2", {596, 297, 165, 38}, {578, 288, 200, 50}, QStringLiteral("Купить"),
                      QStringLiteral("Купить товар"));
    Label19 =
        addLabel("Label19", {600, 352, 0, 0}, QStringLiteral("На вашем счету сейчас:"), 16, kWhite);
    Label20 = addLabel("Label20", {587, 376, 182, 31}, QString(), 27, kWhite,
                       Qt::AlignHCenter | Qt::AlignTop);
    l_sb3 = addButton("sb3", {592, 485, 173, 38}, {578, 476, 200, 50}, QStringLiteral("Выход"),
                      QStringLiteral("Выйти из магазина"));
    for (int top : {188, 288, 476}) {
        addBar({560, top + 21, 18, 7});
        addBar({778, top + 21, 22, 7});
    }
    Label4 = addLabel("Label4", {3, 548, 794, 36}, QString(), 21, kWhite);

    connect(l_sb3, &SkinButton::clicked, this, [this] { goTo(ScreenId::Rating, ClickKind::Out); });
}

void ShopScreen::shopon() {
    const Settings& s = app().settings;
    placeForDisplayMode();
    setTags({l_sb1, l_sb3}, 1);
    l_sb2->setTag(0);
    app().pause->clearSkip();
    setColour({Label1, Label2, Label3, Label19, Label20, Label4}, s.TextAll);
    setColour({Label17, Label18, Label44}, s.TextActivate);
    for (QLabel* number : rowNumbers)
        setColour({number}, s.TextActivate);
    for (int row = 0; row < kRows; ++row)
        setColour({t[row], c[row]}, s.TextEnter);
    for (SkinButton* button : {l_sb1, l_sb2, l_sb3})
        button->setCaptionColour(s.TextActivate);
    Label4->setText(
        QStringLiteral("Выберете имя игрока и введите пароль, после нажмите кнопку \"Принять\"."));
    paintEnabled = true;
    app().pause->clearSkip();
    showSkins({l_sb1, l_sb2, l_sb3}, kButtonBitmap, kFillPoint);
    loadBackground();
    canClose = false;
    panel()->show();
}

void ShopScreen::shopoff() {
    panel()->hide();
    paintEnabled = false;
    setTags({l_sb1, l_sb2, l_sb3}, 0);
    app().pause->clearSkip();
    password->clear();
    releaseSkins({l_sb1->picture(), l_sb2->picture(), l_sb3->picture()}, kButtonBitmap);
    releaseBackground();
}

void ShopScreen::formKeyDown(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        l_sb3->click();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        (l_sb2->tag() != 0 ? l_sb2 : l_sb1)->click();
        break;
    default:
        ScreenFrame::formKeyDown(event);
    }
}

} // namespace kv
