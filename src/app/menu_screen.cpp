// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu_screen.h"

#include "data/settings.h"
#include "ui/dialog_service.h"
#include "ui/pause_service.h"
#include "ui/physical_keys.h"
#include "ui/rescale.h"
#include "ui/screen_host.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QKeyEvent>
#include <QLabel>

#include <iostream>

namespace kv {

namespace {

// All five buttons use this one bitmap: on() shows it and off() releases it by the same name.
const QString kButtonBitmap = QStringLiteral("but1.bmp");
constexpr QPoint kShowFillPoint{100, 25};

const char* const kKeepScaleQuestion =
    "Программа подобрала для вас более подходящий режим масштабирования.\n"
    "Хотите его сохранить?\n"
    "Если все элементы сдвинуты, то нажмите Yes и перезапустите программу.";

} // namespace

MenuScreen::MenuScreen(AppContext& app, ScreenHost& host, Navigator& navigator)
    : AppScreen(app, host, navigator) {
    // captionLeft and captionTop place a 305×38 caption. pictureTop places a 337×50 picture at x
    // 227. For "mb1" the caption sits 6 below the picture, at 178 against 172.
    struct Row {
        const char* id;
        int captionLeft, captionTop, pictureTop;
        const char* text;
        const char* hint;
    };
    const Row rows[] = {
        {"mb1", 246, 178, 172, "Начать игру", "Начать игру"},
        {"mb2", 246, 230, 224, "Рекорды и магазин",
         "Посмотреть таблицу рейтинггов игроков или купить что-нибудь"},
        {"mb3", 245, 283, 276, "Настройки", "Настроить игровые и графические параметры"},
        {"mb4", 245, 335, 328, "О игре", "Посмотреть правила игры и её создателей"},
        {"mb5", 245, 387, 380, "Выход", "Выйти из игры"},
    };
    // The loop fills these fields in row order, so rows and targets must list the buttons alike;
    // rows[4], "mb5", becomes exitButton.
    SkinButton** targets[] = {&playButton, &ratingButton, &optionsButton, &aboutButton,
                              &exitButton};
    for (int i = 0; i < 5; ++i) {
        const Row& row = rows[i];
        *targets[i] = addButton(row.id, {row.captionLeft, row.captionTop, 305, 38},
                                {227, row.pictureTop, 337, 50}, QString::fromUtf8(row.text),
                                QString::fromUtf8(row.hint));
        // The first button's look is tinted at its middle, the others nearer their left end.
        (*targets[i])->setLook({i == 0 ? QPoint(100, 25) : QPoint(50, 25), true});
        // The two bars flank the picture. The left one runs from 0 to 227, where the picture
        // starts, and the right one from 564 = 227 + 337 to 800. Both are 7 high, starting 21
        // below the picture's top, e.g. 193 for the first row.
        addBar({0, row.pictureTop + 21, 227, 7});
        addBar({564, row.pictureTop + 21, 236, 7});
    }
    titleLabel = addLabel("Label2", {188, 8, 420, 36}, QStringLiteral("Квадрелла"), 32, kWhite,
                          Qt::AlignHCenter | Qt::AlignTop);
    // Sized to its text: the substitute font is a little wider than the design's.
    versionLabel = addLabel("Label1", {748, 580, 0, 13}, QStringLiteral("v3.16"), 11, kWhite,
                            Qt::AlignLeft | Qt::AlignTop, kSmallPrintFont);
    statusLabel = addLabel("Label3", {4, 580, 0, 13}, QString(), 11, kWhite,
                           Qt::AlignLeft | Qt::AlignTop, kSmallPrintFont);

    // The logo covers the whole window, above the (still hidden) panel.
    logo = new SkinPicture(this);
    logo->setObjectName(QStringLiteral("logo"));
    logo->setGeometry(0, 0, 800, 600);
    logo->setStretch(true);
    logo->installEventFilter(this);
    logo->hide();

    // Without a click, the logo ends after 3000 ms.
    logoTimer.setInterval(3000);
    connect(&logoTimer, &QTimer::timeout, this, &MenuScreen::endLogo);

    connect(playButton, &SkinButton::clicked, this,
            [this] { goTo(ScreenId::Game, ClickKind::In); });
    connect(ratingButton, &SkinButton::clicked, this,
            [this] { goTo(ScreenId::Rating, ClickKind::In); });
    connect(optionsButton, &SkinButton::clicked, this,
            [this] { goTo(ScreenId::Options, ClickKind::In); });
    connect(aboutButton, &SkinButton::clicked, this,
            [this] { goTo(ScreenId::About, ClickKind::In); });
    // Exit goes through exitProgram, which sounds and pauses before the program ends.
    connect(exitButton, &SkinButton::clicked, this, &MenuScreen::exitProgram);
}

void MenuScreen::on() {
    const Settings& s = app().settings;
    // The panel is shown only after placement, colours, skins, background and tags are set, and
    // the host is told the current screen last.
    placeForDisplayMode();
    setColour({versionLabel, titleLabel, statusLabel}, s.TextAll);
    for (SkinButton* button : buttons())
        button->setCaptionColour(s.TextActivate);
    paintEnabled = true;
    app().pause->clearSkip();
    showSkins(buttons(), kButtonBitmap, kShowFillPoint);
    loadBackground();
    setTags(buttons(), 1);
    app().pause->clearSkip();
    panel()->show();
    host().setCurrent(this);
}

// off() undoes on(): the panel is hidden first, then the tags are cleared and the buttons'
// pictures and the background are released.
void MenuScreen::off() {
    panel()->hide();
    app().pause->clearSkip();
    paintEnabled = false;
    setTags(buttons(), 0);
    QList<SkinPicture*> pictures;
    for (SkinButton* button : buttons())
        pictures << button->picture();
    releaseSkins(pictures, kButtonBitmap);
    releaseBackground();
}

void MenuScreen::showLogo() {
    logo->show();
    logo->raise();
    logoTimer.start();
}

void MenuScreen::endLogo() {
    // Stopped first, so the timer cannot call endLogo again while beforeMenu is still running.
    logoTimer.stop();
    // What comes before the menu may show messages, during which the logo can end again.
    if (beforeMenu && !beforeMenu()) return;
    if (logo->isHidden()) return; // it did
    logo->hide();
    // The logo's picture is released once hidden, since it is not shown again.
    logo->release();
    on();
}

bool MenuScreen::eventFilter(QObject* watched, QEvent* event) {
    // Only a release on the visible logo ends it; returning true keeps the click from anything
    // else.
    if (watched == logo && event->type() == QEvent::MouseButtonRelease && logo->isVisible()) {
        endLogo();
        return true;
    }
    return ScreenFrame::eventFilter(watched, event);
}

void MenuScreen::handleKey(QKeyEvent* event) {
    // R and P are the keys that carry those letters, whatever the layout types on them.
    const std::optional<char> letter = physicalLetter(*event);
    if (letter == 'R') {
        ratingButton->click();
        return;
    }
    if (letter == 'P') {
        optionsButton->click();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        playButton->click();
        break;
    case Qt::Key_F1:
        aboutButton->click();
        break;
    case Qt::Key_Escape:
        exitButton->click();
        break;
    default:
        ScreenFrame::handleKey(event);
    }
}

void MenuScreen::activate() {
    // firstActivation is cleared before anything else, so every later call returns at once.
    if (!firstActivation) return;
    firstActivation = false;
    app().players->loadPlayers();
    reportPlayersLeftOut();
    // The question comes only when start-up's Scale differs from the saved one.
    if (app().settings.Scale == app().savedScale) return;
    writeScaleChoice(app().dialogs->confirm(QString::fromUtf8(kKeepScaleQuestion)));
}

// Nobody can sign in as a player whose file did not read; stderr says which files those are.
void MenuScreen::reportPlayersLeftOut() const {
    for (const std::string& fileName : app().players->filesLeftOut()) {
        std::cerr << "kvadrella: " << (app().folders.playersFolder() / fileName).string()
                  << ": not a readable player file, left out\n";
    }
}

void MenuScreen::writeScaleChoice(bool keep) {
    Settings& s = app().settings;
    std::vector<SettingValue> values;
    // Yes stores the new Scale. No puts savedScale back, calls rescale with it, and stores
    // AutoScale as 0. Only that one value goes to storeSettings.
    if (keep) {
        values.push_back({"Game", "Scale", s.Scale});
    } else {
        s.Scale = app().savedScale;
        rescale(s.Scale, 100);
        values.push_back({"Game", "AutoScale", 0});
    }
    app().storeSettings(values);
}

void MenuScreen::exitProgram() {
    app().sound->playClick(ClickKind::Out);
    setTags(buttons(), 0);
    app().pause->setGameRunning(true);
    app().pause->delay(1);
    // The sound is played and waited for before endProgram, which closes the sound channels and
    // removes the unpacked assets it plays from.
    app().sound->playSound(QStringLiteral("exit.wav"), Channel::Effects);
    app().pause->delayForSound(1.7);
    endProgram(0);
}

} // namespace kv
