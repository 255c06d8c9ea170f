// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/rating_screen.h"

#include "data/file_io.h"
#include "data/program_folder.h"
#include "records/rating.h"
#include "ui/dialog_service.h"
#include "ui/pause_service.h"
#include "ui/qt_text.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QKeyEvent>
#include <QLabel>

namespace kv {

namespace {

const QString kButtonBitmap = QStringLiteral("but2.bmp");
constexpr QPoint kFillPoint{100, 25};
constexpr int kRows = 12;

QString rowNumbers() {
    QStringList numbers;
    for (int row = 1; row <= kRows; ++row)
        numbers << QString::number(row);
    return numbers.join('\r');
}

// A column's text: every line ends in a carriage return.
QString columnText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + '\r';
    return text;
}

} // namespace

RatingScreen::RatingScreen(AppContext& app, ScreenHost& host, Navigator& navigator)
    : AppScreen(app, host, navigator) {
    const auto right = Qt::AlignRight;
    titleLabel = addLabel("Label1", {295, 8, 0, 0}, QStringLiteral("Рейтинг игроков"), 32, kWhite);
    numberHeading = addLabel("Label6", {11, 52, 0, 0}, QStringLiteral("№"), 32, kGold);
    playerHeading = addLabel("Label2", {55, 52, 0, 0}, QStringLiteral("Игрок:"), 32, kGold);
    gamesHeading = addLabel("Label3", {311, 52, 0, 0}, QStringLiteral("Игры:"), 32, kGold);
    moneyHeading = addLabel("Label4", {408, 52, 0, 0}, QStringLiteral("Сумма:"), 32, kGold);
    ratingHeading = addLabel("Label5", {660, 52, 0, 0}, QStringLiteral("Рейтинг:"), 32, kGold);

    numberColumn = addTableColumn("Label7", {7, 92, 38, 429}, kRows, 32, kGold, right);
    nameColumn = addTableColumn("r_name", {55, 88, 246, 433}, kRows, 32, kWhite);
    gamesColumn = addTableColumn("r_game", {311, 88, 86, 433}, kRows, 32, kWhite, right);
    moneyColumn = addTableColumn("r_summ", {407, 88, 242, 433}, kRows, 32, kWhite, right);
    ratingColumn = addTableColumn("r_rei", {660, 88, 133, 433}, kRows, 32, kWhite, right);
    nameColumn->setToolTip(QStringLiteral("Имя игрока"));
    gamesColumn->setToolTip(QStringLiteral("Количество сыгранных игр"));
    moneyColumn->setToolTip(QStringLiteral("Заработанная сумма денег"));
    ratingColumn->setToolTip(QStringLiteral("Рейтинг в игре"));

    for (int top = 52; top <= 520; top += 36)
        addBar({0, top, 800, 3}, kWhite);
    for (int left : {0, 48, 305, 401, 653, 797})
        addBar({left, 52, 3, 471}, kWhite);

    okButton = addButton("rb1", {204, 549, 173, 32}, {192, 540, 200, 50}, QStringLiteral("OK"),
                         QStringLiteral("Понятно"));
    shopButton = addButton("rb2", {420, 549, 177, 32}, {408, 540, 200, 50},
                           QStringLiteral("Магазин"), QStringLiteral("Зайти в магазин"));
    addBar({0, 561, 192, 7});
    addBar({392, 561, 16, 7});
    addBar({608, 561, 192, 7});

    connect(okButton, &SkinButton::clicked, this, [this] { goTo(ScreenId::Menu, ClickKind::Out); });
    connect(shopButton, &SkinButton::clicked, this, &RatingScreen::openShop);
}

void RatingScreen::on() {
    const Settings& s = app().settings;
    placeForDisplayMode();
    setTags({okButton, shopButton}, 1);
    app().pause->clearSkip();
    numberColumn->setText(rowNumbers());
    listBestPlayers();
    setColour({titleLabel, nameColumn, gamesColumn, moneyColumn, ratingColumn}, s.TextAll);
    setColour(
        {playerHeading, gamesHeading, moneyHeading, ratingHeading, numberHeading, numberColumn},
        s.TextActivate);
    for (SkinButton* button : {okButton, shopButton})
        button->setCaptionColour(s.TextActivate);
    paintEnabled = true;
    app().pause->clearSkip();
    showSkins({okButton, shopButton}, kButtonBitmap, kFillPoint);
    loadBackground();
    canClose = false;
    panel()->show();
}

void RatingScreen::off() {
    panel()->hide();
    paintEnabled = false;
    setTags({okButton, shopButton}, 0);
    app().pause->clearSkip();
    releaseSkins({okButton->picture(), shopButton->picture()}, kButtonBitmap);
    releaseBackground();
}

void RatingScreen::listBestPlayers() {
    QStringList names, games, money, ratings;
    if (const PlayerTable* players = app().players.get()) {
        for (const std::size_t index : bestPlayers(*players, kRows)) {
            const PlayerRecord& player = players->at(index);
            names << fromCp1251(player.Name);
            games << QString::number(player.Games - PlayerValueBias);
            money << QString::number(qint64{player.Money} - PlayerValueBias);
            ratings << QString::fromStdString(ratingText(player.Rating));
        }
    }
    nameColumn->setText(columnText(names));
    gamesColumn->setText(columnText(games));
    moneyColumn->setText(columnText(money));
    ratingColumn->setText(columnText(ratings));
}

void RatingScreen::openShop() {
    const ProgramFolder folder(app().folders.programFolder());
    // A catalogue that cannot be read counts as missing.
    if (fileReadError(folder.locate({"Shop", "presentinfo.vbf"}))) {
        app().dialogs->message(
            QStringLiteral("Вы не можете зайти сюда: файлы магазина отсутствуют!"));
        return;
    }
    goTo(ScreenId::Shop, ClickKind::In);
}

void RatingScreen::handleKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        okButton->click();
        break;
    default:
        ScreenFrame::handleKey(event);
    }
}

} // namespace kv
