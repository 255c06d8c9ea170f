// SPDX-License-Identifier: GPL-3.0-or-later
#include "shop/shop_screen.h"

#include "archive/archive_reader.h"
#include "data/program_folder.h"
#include "data/text_encoding.h"
#include "ui/dialog_service.h"
#include "ui/pause_service.h"
#include "ui/qt_text.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>

namespace kv {

namespace {

// The skin bitmap the three buttons share. shopon shows it and shopoff releases it under this same
// name, so both calls must keep using this constant.
const QString kButtonBitmap = QStringLiteral("but2.bmp");
constexpr QPoint kFillPoint{100, 25};

// Shown on entry when the catalogue loaded whole; shopon shows kDamagedCatalogueText instead when
// loadPresents reports damage.
const QString kSignInPrompt =
    QStringLiteral("Выберете имя игрока и введите пароль, после нажмите кнопку \"Принять\".");
const QString kDamagedCatalogueText =
    QStringLiteral("Каталог магазина повреждён! Повторная установка приложения может исправить "
                   "эту проблему.");

// The folder a present goes to, ending in a separator as the status line shows it.
QString withTrailingSeparator(const QString& folder) {
    // Example: "/home/a" becomes "/home/a/" and "/home/a/" is returned unchanged. Only '/' is
    // tested; buy converts the result with QDir::toNativeSeparators only for the status text.
    return folder.endsWith('/') ? folder : folder + '/';
}

} // namespace

ShopScreen::ShopScreen(AppContext& app, ScreenHost& host, Navigator& navigator)
    : AppScreen(app, host, navigator) {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    Label1 = addLabel("Label1", {323, 8, 0, 0}, QStringLiteral("Магазин"), 32, kWhite);
    Label17 = addLabel("Label17", {14, 64, 0, 0}, QStringLiteral("№"), 32, kGold);
    Label18 = addLabel("Label18", {56, 64, 0, 0}, QStringLiteral("Товар:"), 32, kGold);
    Label44 = addLabel("Label44", {458, 64, 0, 0}, QStringLiteral("Цена:"), 32, kGold);
    for (int row = 0; row < kRows; ++row) {
        // Rows are 36 pixels apart from 100, so the twelfth row (index 11) spans 496 to 532, where
        // the last horizontal bar lies.
        const int top = 100 + row * 36;
        const std::string number = std::to_string(row + 1);
        // Row numbers are named Label5 to Label16 (row + 5), while names and prices are t1 to t12
        // and c1 to c12 (row + 1).
        rowNumbers[row] = addLabel(("Label" + std::to_string(row + 5)).c_str(), {6, top, 43, 36},
                                   QString::fromStdString(number), 32, kGold, right);
        t[row] = addLabel(("t" + number).c_str(), {56, top, 396, 36}, QString(), 27, kWhite,
                          Qt::AlignLeft | Qt::AlignVCenter);
        t[row]->setToolTip(QStringLiteral("Товар"));
        c[row] =
            addLabel(("c" + number).c_str(), {454, top, 103, 36}, QString(), 21, kWhite, right);
        c[row]->setToolTip(QStringLiteral("Цена товара"));
    }
    // Fourteen bars from 64 to 532 in steps of 36: one above the headings and one under each of
    // the twelve rows. The four vertical bars run from 64 down 471 pixels, to 535.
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
    Label4 = addFittedLine("Label4", {3, 548, 794, 36}, 21, kWhite);

    // Plain text keeps a catalogue name from being read as rich text. The filter lets eventFilter
    // turn a press on a name into a choice of that row.
    for (QLabel* name : t) {
        name->setTextFormat(Qt::PlainText);
        name->installEventFilter(this);
    }
    // Without this filter, Enter and Escape typed into the name or password box would not reach
    // formKeyDown.
    for (QObject* box : {static_cast<QObject*>(user), static_cast<QObject*>(password)})
        box->installEventFilter(this);

    connect(l_sb1, &SkinButton::clicked, this, &ShopScreen::signIn);
    connect(l_sb2, &SkinButton::clicked, this, &ShopScreen::buy);
    connect(l_sb3, &SkinButton::clicked, this, [this] { goTo(ScreenId::Rating, ClickKind::Out); });
    // Clearing the password emits textChanged only when it held text. The explicit signOut also
    // covers an empty password, so any change of player drops the buy button's tag to 0.
    connect(user, &QComboBox::currentIndexChanged, this, [this] {
        password->clear();
        signOut();
    });
    // Any edit of the password revokes a sign-in: Enter then signs in again instead of buying.
    connect(password, &QLineEdit::textChanged, this, &ShopScreen::signOut);
}

void ShopScreen::shopon() {
    const Settings& s = app().settings;
    placeForDisplayMode();
    // No one is signed in on entry. The buy button's tag stays 0 until signIn succeeds, and
    // formKeyDown reads that tag.
    setTags({l_sb1, l_sb3}, 1);
    l_sb2->setTag(0);
    selectedPresent_ = 0;
    app().pause->clearSkip();
    // The catalogue is loaded before the status line is set, because its result chooses between
    // the prompt and the damage text.
    const bool catalogueWhole = loadPresents();
    // The player chosen on an earlier visit stays chosen if that name is still in the table.
    refillPlayerList();
    setColour({Label1, Label2, Label3, Label19, Label20, Label4}, s.TextAll);
    setColour({Label17, Label18, Label44}, s.TextActivate);
    for (QLabel* number : rowNumbers)
        setColour({number}, s.TextActivate);
    for (int row = 0; row < kRows; ++row)
        setColour({t[row], c[row]}, s.TextEnter);
    for (SkinButton* button : {l_sb1, l_sb2, l_sb3})
        button->setCaptionColour(s.TextActivate);
    showStatus(catalogueWhole ? kSignInPrompt : kDamagedCatalogueText);
    paintEnabled = true;
    app().pause->clearSkip();
    showSkins({l_sb1, l_sb2, l_sb3}, kButtonBitmap, kFillPoint);
    loadBackground();
    canClose = false;
    panel()->show();
}

// Undoes shopon in reverse: it hides the panel, zeroes all three tags, and clears the password so
// the next visit needs it again. It also releases the skins and background shopon loaded.
void ShopScreen::shopoff() {
    panel()->hide();
    paintEnabled = false;
    setTags({l_sb1, l_sb2, l_sb3}, 0);
    app().pause->clearSkip();
    password->clear();
    releaseSkins({l_sb1->picture(), l_sb2->picture(), l_sb3->picture()}, kButtonBitmap);
    releaseBackground();
}

bool ShopScreen::loadPresents() {
    const ProgramFolder folder(app().folders.programFolder());
    const std::filesystem::path file = folder.locate({"Shop", "presentinfo.vbf"});
    const Catalogue catalogue = kv::loadpresents(file);
    // Damage is only reported here. The presents read before the damage still go through the
    // filter below and are listed.
    if (catalogue.damage) {
        std::fprintf(stderr, "kvadrella: %s is damaged: %s\n", file.string().c_str(),
                     catalogue.damage->c_str());
    }
    presents_.clear();
    for (const PresentRecord& present : catalogue.presents) {
        // Presents that fail isOfferable are logged to stderr and get no row. Their name and file
        // are converted from CP1251 for the message.
        if (isOfferable(present)) {
            presents_.push_back(present);
        } else {
            std::fprintf(stderr,
                         "kvadrella: the present \"%s\" is not offered: price %d, file %s\n",
                         cp1251ToUtf8(present.Name).c_str(), present.Price,
                         cp1251ToUtf8(present.File).c_str());
        }
    }
    // Example: with 5 offerable presents, rows 1 to 5 show them and rows 6 to 12 are hidden and
    // emptied. A thirteenth present stays in presents_ but gets no row. Price labels are emptied,
    // not hidden.
    for (std::size_t row = 0; row < t.size(); ++row) {
        const bool listed = row < presents_.size();
        t[row]->setVisible(listed);
        t[row]->setText(listed ? fromCp1251(presents_[row].Name) : QString());
        t[row]->setToolTip(listed ? fromCp1251(presents_[row].Description)
                                  : QStringLiteral("Товар"));
        c[row]->setText(listed ? QString::number(presents_[row].Price) : QString());
    }
    return !catalogue.damage;
}

void ShopScreen::refillPlayerList() {
    // The chosen name stays chosen; nobody is chosen at first.
    const QString chosen = user->currentIndex() >= 0 ? user->currentText() : QString();
    // Blocking signals keeps clear() and addItem from firing currentIndexChanged, which would
    // clear the password and sign the player out.
    const QSignalBlocker quiet(user);
    user->clear();
    if (app().players) {
        for (const std::string& name : namesInNameOrder(*app().players))
            user->addItem(fromCp1251(name));
    }
    // findText gives -1 when the remembered name is no longer in the table, so a removed player
    // leaves nothing chosen.
    user->setCurrentIndex(chosen.isEmpty() ? -1 : user->findText(chosen));
}

// Names and passwords are compared in CP1251, the form the player table holds. A missing table or
// an unmatched name both give the "choose a name" message.
void ShopScreen::signIn() {
    app().sound->playklk(ClickKind::In);
    const std::optional<std::string> name =
        user->currentIndex() >= 0 ? toCp1251(user->currentText()) : std::nullopt;
    const std::optional<std::size_t> index =
        name && app().players ? app().players->find(*name) : std::nullopt;
    if (!index) {
        showStatus(QStringLiteral("Выберете имя игрока!"));
        return;
    }
    if (toCp1251(password->text()) != app().players->at(*index).Password) {
        showStatus(QStringLiteral("Пароль не верен!"));
        return;
    }
    // Only a correct password reaches this point. From here Enter buys instead of signing in,
    // until a name change or password edit calls signOut.
    l_sb2->setTag(1);
    showStatus(QStringLiteral("Данные об игроке приняты! Можете начать покупки.!"));
    shopPlayer_ = *index;
    // Row 1 is highlighted even when the catalogue is empty; buy then finds no present in that row
    // and reports the file as missing.
    highlightPresent(1);
    showBalance();
}

// Rows are 1-based, so row must be 1 to 12 here. The previous row gets its normal colour back
// before the new one is coloured.
void ShopScreen::highlightPresent(int row) {
    const Settings& s = app().settings;
    if (selectedPresent_ > 0) setColour({t[selectedPresent_ - 1]}, s.TextEnter);
    selectedPresent_ = row;
    setColour({t[row - 1]}, s.TextActivate);
}

void ShopScreen::choosePresent(int row) {
    // A press on a name is swallowed by eventFilter in any case, but it changes the selection only
    // while l_sb2->live() holds.
    if (l_sb2->live()) highlightPresent(row);
}

// Steps run in this order: choose a folder, play the click, check funds, find the archive, unpack,
// then record the purchase. Money is charged only after every file has been unpacked.
void ShopScreen::buy() {
    const std::optional<QString> chosen = app().dialogs->chooseFolder(
        QStringLiteral("Укажите папку, в которую вы хотите положить подарок:"),
        QString::fromStdString(utf8Path(app().folders.presentFolder())));
    // A cancelled dialog, an empty path, or a path that is not a folder ends here silently, before
    // the click sound.
    if (!chosen || chosen->isEmpty() || !QFileInfo(*chosen).isDir()) return;
    const QString folder = withTrailingSeparator(*chosen);
    app().sound->playklk(ClickKind::In);

    // With no present in the row (an empty catalogue) there is nothing to pay and no file.
    const bool presentInRow =
        selectedPresent_ > 0 && static_cast<std::size_t>(selectedPresent_) <= presents_.size();
    const PresentRecord present = presentInRow ? presents_[selectedPresent_ - 1] : PresentRecord{};
    PlayerTable& players = *app().players;
    // Money is stored with PlayerValueBias added, and the subtraction is done in qint64. Example:
    // Money of PlayerValueBias + 50 against a price of 60 gives 50 < 60, so the purchase is
    // refused.
    if (qint64{players.at(shopPlayer_).Money} - PlayerValueBias < present.Price) {
        showStatus(QStringLiteral("У вас недостаточно денег!"));
        return;
    }
    const auto archive = presentInRow ? presentArchive(present) : std::nullopt;
    if (!archive) {
        showStatus(QStringLiteral("Ошибка! Файл с товаром не найден!"));
        return;
    }
    showStatus(QStringLiteral("Идёт покупка...!"));
    // The repaint draws the "buying" status at once; otherwise it would not appear until the
    // blocking unpack had returned.
    Label4->repaint();
    if (!unpackPresent(*archive, folder)) {
        showStatus(QStringLiteral("При распаковке товара произошла ошибка!"));
        return;
    }
    std::string reason;
    // When saving fails, the present's files are already in the folder. The balance is shown again
    // either way, and failedSaveText builds the message from the player and the reason.
    const bool saved = players.recordPurchase(shopPlayer_, present.Price, &reason);
    showBalance();
    showStatus(saved ? QStringLiteral("Товар сложен в папку ") + QDir::toNativeSeparators(folder)
                     : failedSaveText(players.at(shopPlayer_), reason));
}

std::optional<std::filesystem::path>
ShopScreen::presentArchive(const PresentRecord& present) const {
    const ProgramFolder folder(app().folders.programFolder());
    const std::filesystem::path archive = folder.locate({"Shop", cp1251ToUtf8(present.File)});
    std::error_code error;
    // The error_code overload turns a filesystem error into "not there" instead of an exception.
    if (!std::filesystem::is_regular_file(archive, error)) return std::nullopt;
    return archive;
}

bool ShopScreen::unpackPresent(const std::filesystem::path& archive, const QString& folder) {
    archive::ArchiveReader reader;
    reader.ArchiveFile = archive;
    // Every file in the archive is extracted into the chosen folder. The folder path is passed as
    // UTF-8 from toStdString.
    reader.FileSpec = {"*.*"};
    reader.ExtractDir = std::filesystem::path(folder.toStdString());
    return reader.extractWithReport().everyFileUnpacked();
}

void ShopScreen::showBalance() {
    // This uses the same bias subtraction as the funds check in buy, so the shown balance is the
    // amount compared with prices.
    Label20->setText(
        QString::number(qint64{app().players->at(shopPlayer_).Money} - PlayerValueBias));
}

void ShopScreen::showStatus(const QString& text) {
    Label4->setText(text);
}

void ShopScreen::signOut() {
    // Only the tag is reset. The highlighted row and the shown balance stay as they were.
    l_sb2->setTag(0);
}

bool ShopScreen::eventFilter(QObject* watched, QEvent* event) {
    // A press on a present's name chooses it (and does not drag the window).
    if (event->type() == QEvent::MouseButtonPress) {
        // The handled event returns true, so the press does not reach the label or the base
        // filter.
        for (std::size_t row = 0; row < t.size(); ++row) {
            if (watched != t[row]) continue;
            choosePresent(static_cast<int>(row) + 1);
            return true;
        }
    }
    // Enter and Escape stand for the buttons even while the name or password box has focus.
    if (event->type() == QEvent::KeyPress && (watched == user || watched == password)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Escape) {
            // Only these three keys are taken; every other key goes on to the box as usual.
            formKeyDown(key);
            return true;
        }
    }
    return AppScreen::eventFilter(watched, event);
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
        // Every key other than Escape and Enter is left to ScreenFrame's handling.
        ScreenFrame::formKeyDown(event);
    }
}

} // namespace kv
