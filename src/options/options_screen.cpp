// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/options_screen.h"

#include "app/asset_folder.h"
#include "data/file_io.h"
#include "data/program_folder.h"
#include "ui/colour_value.h"
#include "ui/dialog_service.h"
#include "ui/display_modes.h"
#include "ui/pause_service.h"
#include "ui/rescale.h"
#include "ui/screen_host.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>

#include <algorithm>
#include <exception>
#include <filesystem>

namespace kv {

namespace {

const QString kActionBitmap = QStringLiteral("but2.bmp");
const QString kValueBitmap = QStringLiteral("but3.bmp");
const QString kTitleBitmap = QStringLiteral("but4.bmp");
// Every recolouring when the screen is shown uses this point.
constexpr QPoint kShowFillPoint{50, 20};

constexpr int kTitleLeft = 188;
constexpr int kValueLeft = 524;
constexpr int kSecondValueLeft = 644;

const char* const kModeWarning =
    " (!ВНИМАНИЕ! Если вы поставите слишком болшое разрешение,а ваш монитор не поддерживает "
    "его, то вы можете восстановить c помощью программки Ladix.exe, поставляемой с игрой)";

} // namespace

OptionsScreen::OptionsScreen(AppContext& app, ScreenHost& host, Navigator& navigator)
    : AppScreen(app, host, navigator) {
    titleLabel = addLabel("Label7", {355, 8, 0, 0}, QStringLiteral("Настройки"), 32, kWhite);

    // The rows from top to bottom: title label, its picture number, its text.
    struct Row {
        QLabel** label;
        const char* name;
        int picture; // "p_op<picture>"
        const char* text;
    };
    const Row rows[] = {
        {&videoModeTitle, "Label6", 8, "Видео режим:"},
        {&scaleTitle, "Label10", 9, "Масштаб:"},
        {&buttonColourTitle, "Label1", 1, "Цвет неактивного поля:"},
        {&buttonEnterColourTitle, "Label2", 2, "Цвет активного поля:"},
        {&buttonActivateColourTitle, "Label3", 3, "Цвет нажатого поля:"},
        {&textActivateColourTitle, "Label4", 4, "Цвет неактивного текста:"},
        {&textEnterColourTitle, "Label8", 5, "Цвет активного текста:"},
        {&textAllColourTitle, "Label9", 6, "Цвет обычного тескта:"},
        {&soundTitle, "Label5", 7, "Звук:"},
    };
    for (int i = 0; i < 9; ++i) {
        const Row& row = rows[i];
        const int top = 100 + i * 44;
        SkinPicture* title =
            addPicture(("p_op" + std::to_string(row.picture)).c_str(), {kTitleLeft, top, 300, 40});
        title->setStretch(true);
        title->setTransparent(true);
        titlePictures[row.picture - 1] = title;
        *row.label = addLabel(row.name, {202, top + 9, 275, 23}, QString::fromUtf8(row.text), 21,
                              kWhite, Qt::AlignCenter);
        addBar({0, top + 17, kTitleLeft, 7});
        addBar({488, top + 17, kValueLeft - 488, 7});
    }

    // A value button: a 100 x 40 picture with its 77 x 23 caption centred on it.
    const auto valueButton = [this](const char* id, int left, int top, const char* text) {
        SkinButton* button = addButton(id, {left + 12, top + 9, 77, 23}, {left, top, 100, 40},
                                       QString::fromUtf8(text), QString(), 15);
        button->setLook({kShowFillPoint, false});
        return button;
    };
    resolutionButton = valueButton("ob81", kValueLeft, 100, "1024X768");
    colourDepthButton = valueButton("ob82", kSecondValueLeft, 100, "32 бита");
    resolutionButton->setToolTip(QStringLiteral("Разрешение экрана") +
                                 QString::fromUtf8(kModeWarning));
    colourDepthButton->setToolTip(QStringLiteral("Цветовая гамма") +
                                  QString::fromUtf8(kModeWarning));
    scaleSpinnerPicture = addPicture("p_ob91", {kValueLeft, 144, 100, 40});
    scaleSpinnerPicture->setTransparent(true);
    scaleSpinner = new QSpinBox(panel());
    scaleSpinner->setObjectName(QStringLiteral("e_mash"));
    scaleSpinner->setRange(kSmallestScale - 100, kLargestScale - 100);
    scaleSpinner->setValue(0);
    scaleSpinner->setGeometry(540, 156, 69, 17);
    QFont spinnerFont(QString::fromLatin1(kLayoutFont));
    spinnerFont.setPixelSize(16);
    spinnerFont.setBold(true);
    scaleSpinner->setFont(spinnerFont);
    fullScreenButton = valueButton("ob92", kSecondValueLeft, 144, "Весь экран");
    fullScreenButton->setToolTip(QStringLiteral("Выбор полноэкранного или оконного режимов."));
    for (int top : {100, 144}) {
        addBar({624, top + 17, kSecondValueLeft - 624, 7});
        addBar({744, top + 17, 56, 7});
    }
    for (int i = 0; i < 6; ++i) {
        colourSwatches[i] = addPicture(("p_ob" + std::to_string(i + 1)).c_str(),
                                       {kValueLeft, 188 + i * 44, 100, 40});
        colourSwatches[i]->setTransparent(true);
        colourSwatches[i]->installEventFilter(this);
        addBar({624, 188 + i * 44 + 17, 176, 7});
    }
    soundButton = valueButton("ob7", kValueLeft, 452, "Выключено");
    addBar({624, 452 + 17, 176, 7});

    okButton = addButton("obok", {208, 545, 169, 32}, {192, 536, 200, 50}, QStringLiteral("OK"),
                         QStringLiteral("Принять изменения"));
    cancelButton = addButton("obcancel", {432, 545, 169, 32}, {416, 536, 200, 50},
                             QStringLiteral("Отмена"), QStringLiteral("Не применять изменения"));
    addBar({0, 557, 192, 7});
    addBar({392, 557, 24, 7});
    addBar({616, 557, 184, 7});

    // The value buttons act on the press, as soon as the mouse button goes down.
    connect(resolutionButton, &SkinButton::pressed, this, &OptionsScreen::cycleResolutionClicked);
    connect(colourDepthButton, &SkinButton::pressed, this, &OptionsScreen::cycleColourDepthClicked);
    connect(soundButton, &SkinButton::pressed, this, &OptionsScreen::toggleSound);
    connect(fullScreenButton, &SkinButton::pressed, this, &OptionsScreen::toggleFullScreen);
    connect(scaleSpinner, &QSpinBox::valueChanged, this, &OptionsScreen::scaleChanged);
    connect(okButton, &SkinButton::clicked, this, &OptionsScreen::confirm);
    connect(cancelButton, &SkinButton::clicked, this,
            [this] { goTo(ScreenId::Menu, ClickKind::Out); });
}

void OptionsScreen::on() {
    const Settings& s = app().settings;
    placeForDisplayMode();
    setColour({buttonColourTitle, buttonEnterColourTitle, buttonActivateColourTitle,
               textActivateColourTitle, soundTitle, videoModeTitle, textEnterColourTitle,
               textAllColourTitle, titleLabel},
              s.TextAll);
    for (SkinButton* button :
         {soundButton, resolutionButton, colourDepthButton, okButton, cancelButton}) {
        button->setCaptionColour(s.TextActivate);
    }
    pending_ = PendingOptions::from(s);
    showPendingValues();
    paintEnabled = true;
    app().pause->clearSkip();

    for (int i = 0; i < 6; ++i)
        showSwatch(i);
    showSkins(valueButtons(), kValueBitmap, kShowFillPoint);
    if (app().assetExists(kValueBitmap)) scaleSpinnerPicture->load(app().asset(kValueBitmap));
    recolour(scaleSpinnerPicture, s.Button, kShowFillPoint);
    showSkins({okButton, cancelButton}, kActionBitmap, kShowFillPoint);
    for (SkinPicture* title : titlePictures) {
        if (app().assetExists(kTitleBitmap)) title->load(app().asset(kTitleBitmap));
        recolour(title, s.Button, kShowFillPoint);
    }

    QPalette spinner = scaleSpinner->palette();
    for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window}) {
        spinner.setColor(role, colourFromValue(s.Button));
    }
    spinner.setColor(QPalette::Text, colourFromValue(kGold));
    scaleSpinner->setPalette(spinner);
    loadBackground();

    setLive(1);
    app().pause->clearSkip();
    canClose = false;
    panel()->show();
}

void OptionsScreen::off() {
    panel()->hide();
    paintEnabled = false;
    setLive(0);
    app().pause->clearSkip();
    QList<SkinPicture*> values(colourSwatches.begin(), colourSwatches.end());
    values << soundButton->picture() << resolutionButton->picture() << colourDepthButton->picture();
    releaseSkins(values, kValueBitmap);
    releaseSkins({okButton->picture(), cancelButton->picture()}, kActionBitmap);
    releaseSkins(QList<SkinPicture*>(titlePictures.begin(), titlePictures.begin() + 8),
                 kTitleBitmap);
    releaseBackground();
}

void OptionsScreen::showPendingValues() {
    showSound();
    showResolution();
    showColourDepth();
    scaleSpinner->setValue(pending_.Scale - 100);
    showDisplayMode();
}

void OptionsScreen::showSound() {
    soundButton->setText(QString::fromUtf8(soundCaption(pending_.Sound)));
}

void OptionsScreen::showResolution() {
    resolutionButton->setText(
        QString::fromStdString(resolutionCaption(pending_.Width, pending_.Height)));
}

// A depth outside the cycle leaves the caption as it was.
void OptionsScreen::showColourDepth() {
    if (const auto caption = colourDepthCaption(pending_.Bits))
        colourDepthButton->setText(QString::fromUtf8(*caption));
}

void OptionsScreen::showDisplayMode() {
    fullScreenButton->setText(QString::fromUtf8(displayCaption(pending_.FullScreen)));
}

// The swatch shows its pending colour on a fresh bitmap.
void OptionsScreen::showSwatch(int index) {
    SkinPicture* swatch = colourSwatches[static_cast<std::size_t>(index)];
    if (app().assetExists(kValueBitmap)) swatch->load(app().asset(kValueBitmap));
    recolour(swatch, pending_.colours[static_cast<std::size_t>(index)], kShowFillPoint);
}

void OptionsScreen::setLive(int tag) {
    setTags({soundButton, resolutionButton, colourDepthButton, fullScreenButton, okButton,
             cancelButton},
            tag);
    scaleSpinnerLive = tag;
    for (SkinPicture* swatch : colourSwatches)
        swatch->tag = tag;
}

bool OptionsScreen::eventFilter(QObject* watched, QEvent* event) {
    const auto swatch = std::find(colourSwatches.begin(), colourSwatches.end(), watched);
    if (swatch == colourSwatches.end()) return AppScreen::eventFilter(watched, event);
    // A swatch is a button: a press on it does not drag the window, a release over it clicks.
    if (event->type() == QEvent::MouseButtonPress) return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton &&
            (*swatch)->rect().contains(release->position().toPoint())) {
            chooseSwatchColour(static_cast<int>(swatch - colourSwatches.begin()));
        }
        return true;
    }
    return false;
}

void OptionsScreen::chooseSwatchColour(int index) {
    if (colourSwatches[static_cast<std::size_t>(index)]->tag != 1) return;
    app().sound->playClick(ClickKind::In);
    std::int32_t& colour = pending_.colours[static_cast<std::size_t>(index)];
    if (const auto chosen = app().dialogs->chooseColour(colourFromValue(colour))) {
        colour = static_cast<std::int32_t>(colourValue(*chosen));
    }
    // Also after a cancelled dialog.
    showSwatch(index);
}

void OptionsScreen::cycleResolutionClicked() {
    if (!resolutionButton->live()) return;
    app().sound->playClick(ClickKind::In);
    cycleResolution(pending_);
    showResolution();
}

void OptionsScreen::cycleColourDepthClicked() {
    if (!colourDepthButton->live()) return;
    app().sound->playClick(ClickKind::In);
    cycleColourDepth(pending_);
    showColourDepth();
}

void OptionsScreen::toggleSound() {
    if (!soundButton->live()) return;
    app().sound->playClick(ClickKind::In);
    if (!soundCanPlay()) return;
    pending_.Sound = !pending_.Sound;
    showSound();
}

// Sound needs its archive, readable, and a device to play on.
bool OptionsScreen::soundCanPlay() const {
    const ProgramFolder folder(app().folders.programFolder());
    return !fileReadError(folder.locate({"data", "Snd.vah"})) && app().sound->hasOutputDevice();
}

void OptionsScreen::toggleFullScreen() {
    if (!fullScreenButton->live()) return;
    pending_.FullScreen = !pending_.FullScreen;
    showDisplayMode();
}

void OptionsScreen::scaleChanged(int spinnerValue) {
    if (scaleSpinnerLive == 1) pending_.Scale = spinnerValue + 100;
}

void OptionsScreen::confirm() {
    app().sound->playClick(ClickKind::Out);
    Settings& s = app().settings;
    if (switchesDisplayMode(s, pending_)) switchDisplayMode();
    if (leavesFullScreen(s, pending_)) returnToWindow();
    takeColoursAndSwitches(s, pending_);
    applyScale();
    app().storeSettings(optionsScreenValues(s));
    unpackSoundsIfNeeded();
    goTo(ScreenId::Menu, ClickKind::None); // "out" sounded before the work
}

void OptionsScreen::switchDisplayMode() {
    Settings& s = app().settings;
    s.Bits = pending_.Bits;
    s.Width = pending_.Width;
    s.Height = pending_.Height;
    // A mode the display refuses is not applied; the settings keep the new values.
    app().display->switchTo(s.Bits, s.Width, s.Height);
    app().centrePanel();
    if (!s.FullScreen && !pending_.FullScreen) keepWindowOnDisplay();
}

// A window the smaller display no longer holds would stand partly or wholly out of sight:
// it goes to the display's middle, as at start.
void OptionsScreen::keepWindowOnDisplay() {
    const QSize display = app().display->currentResolution();
    if (!QRect(QPoint(0, 0), display).contains(host().geometry())) host().centreOnDisplay(display);
}

// The display goes back to the desktop's mode when the program switched it away, and the
// window, 800 x 600 again, stands centred on it.
void OptionsScreen::returnToWindow() {
    app().display->restoreDesktop();
    host().returnToWindow(app().display->currentResolution());
}

// Every screen is scaled back from the old scale, then by the new one.
void OptionsScreen::applyScale() {
    Settings& s = app().settings;
    if (pending_.Scale == s.Scale) return;
    host().rescaleScreens(undoScaleNumerator(s.Scale), 10000);
    s.Scale = pending_.Scale;
    host().rescaleScreens(s.Scale, 100);
}

// Sound switched on in a run that started silent: the sounds were never unpacked, nor the
// clicks opened.
void OptionsScreen::unpackSoundsIfNeeded() {
    if (!app().settings.Sound || app().soundsUnpacked) return;
    const std::filesystem::path archive =
        ProgramFolder(app().folders.programFolder()).locate({"data", "Snd.vah"});
    try {
        if (unpackIntoAssetFolder(archive, app().assetFolder) > 0) app().soundsUnpacked = true;
    } catch (const std::exception& error) {
        reportArchiveProblem(archive, error.what()); // what was unpacked plays; the rest is silent
    }
    app().sound->prepareClicks();
}

void OptionsScreen::handleKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        okButton->click();
        break;
    case Qt::Key_Escape:
        cancelButton->click();
        break;
    default:
        ScreenFrame::handleKey(event);
    }
}

} // namespace kv
