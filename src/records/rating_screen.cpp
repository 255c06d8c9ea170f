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

// Builds the rating screen's labels, grid bars and two buttons once, in the constructor. recordon
// fills the table and shows the panel each time the screen opens; recordoff hides it and releases
// the button pictures and the background. The table is five labels holding kRows lines each, one
// label per column, with lines ended by carriage returns so a row lines up across the columns.
// listBestPlayers takes its rows from bestPlayers and removes the bias from games and money before
// showing them. The shop button checks for the catalogue before navigating.
const QString kButtonBitmap = QStringLiteral("but2.bmp");
constexpr QPoint kFillPoint{100, 25};
// Also passed to bestPlayers, so the table never lists more players than the columns have lines.
constexpr int kRows = 12;

QString rowNumbers() {
    QStringList numbers;
    for (int row = 1; row <= kRows; ++row)
        numbers << QString::number(row);
    // Joined, so the last number has no trailing return, unlike the lines made by columnText.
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
    Label1 = addLabel("Label1", {295, 8, 0, 0}, QStringLiteral("Рейтинг игроков"), 32, kWhite);
    Label6 = addLabel("Label6", {11, 52, 0, 0}, QStringLiteral("№"), 32, kGold);
    Label2 = addLabel("Label2", {55, 52, 0, 0}, QStringLiteral("Игрок:"), 32, kGold);
    Label3 = addLabel("Label3", {311, 52, 0, 0}, QStringLiteral("Игры:"), 32, kGold);
    Label4 = addLabel("Label4", {408, 52, 0, 0}, QStringLiteral("Сумма:"), 32, kGold);
    Label5 = addLabel("Label5", {660, 52, 0, 0}, QStringLiteral("Рейтинг:"), 32, kGold);

    Label7 = addTableColumn("Label7", {7, 92, 38, 429}, kRows, 32, kGold, right);
    r_name = addTableColumn("r_name", {55, 88, 246, 433}, kRows, 32, kWhite);
    r_game = addTableColumn("r_game", {311, 88, 86, 433}, kRows, 32, kWhite, right);
    r_summ = addTableColumn("r_summ", {407, 88, 242, 433}, kRows, 32, kWhite, right);
    r_rei = addTableColumn("r_rei", {660, 88, 133, 433}, kRows, 32, kWhite, right);
    r_name->setToolTip(QStringLiteral("Имя игрока"));
    r_game->setToolTip(QStringLiteral("Количество сыгранных игр"));
    r_summ->setToolTip(QStringLiteral("Заработанная сумма денег"));
    r_rei->setToolTip(QStringLiteral("Рейтинг в игре"));

    // Horizontal bars every 36 pixels from 52 to 520, fourteen in all, frame the heading row and
    // the twelve player rows.
    for (int top = 52; top <= 520; top += 36)
        addBar({0, top, 800, 3}, kWhite);
    // Vertical bars at the column boundaries, matching the left edges of the number, name, games,
    // sum and rating columns.
    for (int left : {0, 48, 305, 401, 653, 797})
        addBar({left, 52, 3, 471}, kWhite);

    l_rb1 = addButton("rb1", {204, 549, 173, 32}, {192, 540, 200, 50}, QStringLiteral("OK"),
                      QStringLiteral("Понятно"));
    l_rb2 = addButton("rb2", {420, 549, 177, 32}, {408, 540, 200, 50}, QStringLiteral("Магазин"),
                      QStringLiteral("Зайти в магазин"));
    addBar({0, 561, 192, 7});
    addBar({392, 561, 16, 7});
    addBar({608, 561, 192, 7});

    connect(l_rb1, &SkinButton::clicked, this, [this] { goTo(ScreenId::Menu, ClickKind::Out); });
    connect(l_rb2, &SkinButton::clicked, this, &RatingScreen::l_rb2Click);
}

void RatingScreen::recordon() {
    const Settings& s = app().settings;
    placeForDisplayMode();
    setTags({l_rb1, l_rb2}, 1);
    app().pause->clearSkip();
    Label7->setText(rowNumbers());
    listBestPlayers();
    setColour({Label1, r_name, r_game, r_summ, r_rei}, s.TextAll);
    setColour({Label2, Label3, Label4, Label5, Label6, Label7}, s.TextActivate);
    for (SkinButton* button : {l_rb1, l_rb2})
        button->setCaptionColour(s.TextActivate);
    paintEnabled = true;
    app().pause->clearSkip();
    showSkins({l_rb1, l_rb2}, kButtonBitmap, kFillPoint);
    loadBackground();
    canClose = false;
    panel()->show();
}

void RatingScreen::recordoff() {
    panel()->hide();
    paintEnabled = false;
    setTags({l_rb1, l_rb2}, 0);
    app().pause->clearSkip();
    // Releases the same bitmap recordon showed, so recordon and recordoff must stay paired.
    releaseSkins({l_rb1->picture(), l_rb2->picture()}, kButtonBitmap);
    releaseBackground();
}

void RatingScreen::listBestPlayers() {
    QStringList names, games, money, ratings;
    // Without a player table the loop is skipped and the columns are set to empty text, so no
    // earlier list stays visible.
    if (const PlayerTable* players = app().players.get()) {
        for (const std::size_t index : bestPlayers(*players, kRows)) {
            const PlayerRecord& player = players->at(index);
            names << fromCp1251(player.Name);
            // Games and Money carry the bias of 26, so Games 30 shows 4. Money is widened to 64
            // bits before the subtraction so a value near INT32_MIN cannot overflow.
            games << QString::number(player.Games - PlayerValueBias);
            money << QString::number(qint64{player.Money} - PlayerValueBias);
            ratings << QString::fromStdString(ratingText(player.Rating));
        }
    }
    r_name->setText(columnText(names));
    r_game->setText(columnText(games));
    r_summ->setText(columnText(money));
    r_rei->setText(columnText(ratings));
}

void RatingScreen::l_rb2Click() {
    const ProgramFolder folder(app().folders.programFolder());
    // A catalogue that cannot be read counts as missing.
    if (fileReadError(folder.locate({"Shop", "presentinfo.vbf"}))) {
        app().dialogs->message(
            QStringLiteral("Вы не можете зайти сюда: файлы магазина отсутствуют!"));
        return;
    }
    goTo(ScreenId::Shop, ClickKind::In);
}

void RatingScreen::formKeyDown(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Return, Enter and Escape all act as the OK button and go back to the menu through its
        // click handler.
        l_rb1->click();
        break;
    default:
        ScreenFrame::formKeyDown(event);
    }
}

} // namespace kv
