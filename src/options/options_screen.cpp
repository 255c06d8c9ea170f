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

// The action bitmap skins OK and Cancel. The value bitmap skins the value buttons, the six
// swatches and the picture under the spinner. The title bitmap skins the row titles.
const QString kActionBitmap = QStringLiteral("but2.bmp");
const QString kValueBitmap = QStringLiteral("but3.bmp");
const QString kTitleBitmap = QStringLiteral("but4.bmp");
// Every recolouring when the screen is shown uses this point.
constexpr QPoint kShowFillPoint{50, 20};

// Title pictures start at kTitleLeft. Values stand in two columns: the first 100 wide from
// kValueLeft, the second from kSecondValueLeft.
constexpr int kTitleLeft = 188;
constexpr int kValueLeft = 524;
constexpr int kSecondValueLeft = 644;

// Appended to the tooltips of both the resolution and the colour-depth buttons.
const char* const kModeWarning =
    " (!ВНИМАНИЕ! Если вы поставите слишком болшое разрешение,а ваш монитор не поддерживает "
    "его, то вы можете восстановить c помощью программки Ladix.exe, поставляемой с игрой)";

} // namespace

// Only builds the widgets at design positions; bitmaps, colours and current values come in
// optionon on every showing.
OptionsScreen::OptionsScreen(AppContext& app, ScreenHost& host, Navigator& navigator)
    : AppScreen(app, host, navigator) {
    Label7 = addLabel("Label7", {355, 8, 0, 0}, QStringLiteral("Настройки"), 32, kWhite);

    // The rows from top to bottom: title label, its picture number, its text.
    struct Row {
        // A pointer to the member pointer, so the loop fills the named field.
        QLabel** label;
        const char* name;
        int picture; // p_op<picture>
        const char* text;
    };
    // Array order gives the top-to-bottom order; picture numbers differ from it, so the top row
    // uses p_op8 and the scale row p_op9.
    const Row rows[] = {
        {&Label6, "Label6", 8, "Видео режим:"},
        {&Label10, "Label10", 9, "Масштаб:"},
        {&Label1, "Label1", 1, "Цвет неактивного поля:"},
        {&Label2, "Label2", 2, "Цвет активного поля:"},
        {&Label3, "Label3", 3, "Цвет нажатого поля:"},
        {&Label4, "Label4", 4, "Цвет неактивного текста:"},
        {&Label8, "Label8", 5, "Цвет активного текста:"},
        {&Label9, "Label9", 6, "Цвет обычного тескта:"},
        {&Label5, "Label5", 7, "Звук:"},
    };
    for (int i = 0; i < 9; ++i) {
        const Row& row = rows[i];
        // Rows stand 44 apart: row 0 at 100 holds resolution and depth, row 1 at 144 holds scale
        // and display mode, the six colours take 188 to 408, and sound takes 452.
        const int top = 100 + i * 44;
        SkinPicture* title =
            addPicture(("p_op" + std::to_string(row.picture)).c_str(), {kTitleLeft, top, 300, 40});
        title->setStretch(true);
        title->setTransparent(true);
        // Indexed by picture number minus one, not by row, so p_op[7] is the top row's title.
        p_op[row.picture - 1] = title;
        *row.label = addLabel(row.name, {202, top + 9, 275, 23}, QString::fromUtf8(row.text), 21,
                              kWhite, Qt::AlignCenter);
        // The bars fill the gap from the left edge to the title and from the title's right end
        // (188 + 300 = 488) to the value column.
        addBar({0, top + 17, kTitleLeft, 7});
        addBar({488, top + 17, kValueLeft - 488, 7});
    }

    // A value button: a 100 x 40 picture with its 77 x 23 caption centred on it.
    const auto valueButton = [this](const char* id, int left, int top, const char* text) {
        // The caption offset of 12, 9 centres 77 x 23 on 100 x 40 to within a pixel ((100 - 77) /
        // 2 = 11.5, (40 - 23) / 2 = 8.5).
        SkinButton* button = addButton(id, {left + 12, top + 9, 77, 23}, {left, top, 100, 40},
                                       QString::fromUtf8(text), QString(), 15);
        button->setLook({kShowFillPoint, false});
        return button;
    };
    // These captions are placeholders; showPendingValues replaces them with the pending values on
    // each showing.
    l_ob81 = valueButton("ob81", kValueLeft, 100, "1024X768");
    l_ob82 = valueButton("ob82", kSecondValueLeft, 100, "32 бита");
    l_ob81->setToolTip(QStringLiteral("Разрешение экрана") + QString::fromUtf8(kModeWarning));
    l_ob82->setToolTip(QStringLiteral("Цветовая гамма") + QString::fromUtf8(kModeWarning));
    p_ob91 = addPicture("p_ob91", {kValueLeft, 144, 100, 40});
    p_ob91->setTransparent(true);
    e_mash = new QSpinBox(panel());
    e_mash->setObjectName(QStringLiteral("e_mash"));
    // The spinner shows Scale - 100, so its range is shifted by the same amount; a scale of 100
    // shows 0.
    e_mash->setRange(kSmallestScale - 100, kLargestScale - 100);
    e_mash->setValue(0);
    e_mash->setGeometry(540, 156, 69, 17);
    QFont spinnerFont(QString::fromLatin1(kLayoutFont));
    spinnerFont.setPixelSize(16);
    spinnerFont.setBold(true);
    e_mash->setFont(spinnerFont);
    l_ob92 = valueButton("ob92", kSecondValueLeft, 144, "Весь экран");
    l_ob92->setToolTip(QStringLiteral("Выбор полноэкранного или оконного режимов."));
    // Rows 100 and 144 have a second column, so their bars fill 624 to 644 and 744 to the right
    // edge.
    for (int top : {100, 144}) {
        addBar({624, top + 17, kSecondValueLeft - 624, 7});
        addBar({744, top + 17, 56, 7});
    }
    // A swatch's index matches pending_.colours. The event filter lets these pictures take clicks.
    for (int i = 0; i < 6; ++i) {
        swatches[i] = addPicture(("p_ob" + std::to_string(i + 1)).c_str(),
                                 {kValueLeft, 188 + i * 44, 100, 40});
        swatches[i]->setTransparent(true);
        swatches[i]->installEventFilter(this);
        // Colour rows have no second column, so a single bar runs from the first column to the
        // right edge.
        addBar({624, 188 + i * 44 + 17, 176, 7});
    }
    l_ob7 = valueButton("ob7", kValueLeft, 452, "Выключено");
    addBar({624, 452 + 17, 176, 7});

    l_obok = addButton("obok", {208, 545, 169, 32}, {192, 536, 200, 50}, QStringLiteral("OK"),
                       QStringLiteral("Принять изменения"));
    l_obcancel = addButton("obcancel", {432, 545, 169, 32}, {416, 536, 200, 50},
                           QStringLiteral("Отмена"), QStringLiteral("Не применять изменения"));
    addBar({0, 557, 192, 7});
    addBar({392, 557, 24, 7});
    addBar({616, 557, 184, 7});

    // The value buttons act on the press, as soon as the mouse button goes down.
    connect(l_ob81, &SkinButton::pressed, this, &OptionsScreen::cycleResolutionClicked);
    connect(l_ob82, &SkinButton::pressed, this, &OptionsScreen::cycleColourDepthClicked);
    connect(l_ob7, &SkinButton::pressed, this, &OptionsScreen::toggleSound);
    connect(l_ob92, &SkinButton::pressed, this, &OptionsScreen::toggleFullScreen);
    // Scale edits reach pending_ only through scaleChanged, which ignores them while the spinner
    // is not live.
    connect(e_mash, &QSpinBox::valueChanged, this, &OptionsScreen::scaleChanged);
    // OK and Cancel act on a full click, unlike the value buttons. Cancel leaves Settings
    // untouched, and the next showing reloads pending_ from them.
    connect(l_obok, &SkinButton::clicked, this, &OptionsScreen::confirm);
    connect(l_obcancel, &SkinButton::clicked, this,
            [this] { goTo(ScreenId::Menu, ClickKind::Out); });
}

// pending_ is rebuilt from the settings on every showing, so edits that were not confirmed are
// gone. Swatches are drawn after that because showSwatch reads pending_. setLive(1) comes last, so
// no edit counts while the screen is being filled.
void OptionsScreen::optionon() {
    const Settings& s = app().settings;
    placeForDisplayMode();
    setColour({Label1, Label2, Label3, Label4, Label5, Label6, Label8, Label9, Label7}, s.TextAll);
    for (SkinButton* button : {l_ob7, l_ob81, l_ob82, l_obok, l_obcancel}) {
        button->setCaptionColour(s.TextActivate);
    }
    pending_ = PendingOptions::from(s);
    showPendingValues();
    paintEnabled = true;
    app().pause->clearSkip();

    for (int i = 0; i < 6; ++i)
        showSwatch(i);
    // The value buttons, p_ob91 and the titles are recoloured with the settings' Button colour,
    // not a pending one.
    showSkins(valueButtons(), kValueBitmap, kShowFillPoint);
    if (app().assetExists(kValueBitmap)) p_ob91->load(app().asset(kValueBitmap));
    recolour(p_ob91, s.Button, kShowFillPoint);
    showSkins({l_obok, l_obcancel}, kActionBitmap, kShowFillPoint);
    for (SkinPicture* title : p_op) {
        if (app().assetExists(kTitleBitmap)) title->load(app().asset(kTitleBitmap));
        recolour(title, s.Button, kShowFillPoint);
    }

    // The spinner's background roles follow the Button colour and its text is gold.
    QPalette spinner = e_mash->palette();
    for (auto role : {QPalette::Base, QPalette::Button, QPalette::Window}) {
        spinner.setColor(role, colourFromValue(s.Button));
    }
    spinner.setColor(QPalette::Text, colourFromValue(kGold));
    e_mash->setPalette(spinner);
    loadBackground();

    setLive(1);
    app().pause->clearSkip();
    canClose = false;
    panel()->show();
}

// The panel is hidden and the tags set to 0 first, so presses or spinner changes arriving
// afterwards are ignored.
void OptionsScreen::optionoff() {
    panel()->hide();
    paintEnabled = false;
    setLive(0);
    app().pause->clearSkip();
    QList<SkinPicture*> values(swatches.begin(), swatches.end());
    values << l_ob7->picture() << l_ob81->picture() << l_ob82->picture();
    releaseSkins(values, kValueBitmap);
    releaseSkins({l_obok->picture(), l_obcancel->picture()}, kActionBitmap);
    releaseSkins(QList<SkinPicture*>(p_op.begin(), p_op.begin() + 8), kTitleBitmap);
    releaseBackground();
}

void OptionsScreen::showPendingValues() {
    showSound();
    showResolution();
    showColourDepth();
    // Shows Scale - 100 (for example, 120 shows 20). The valueChanged this can fire does not write
    // back, because the spinner's tag is 0 at this point.
    e_mash->setValue(pending_.Scale - 100);
    showDisplayMode();
}

void OptionsScreen::showSound() {
    l_ob7->setText(QString::fromUtf8(soundCaption(pending_.Sound)));
}

void OptionsScreen::showResolution() {
    l_ob81->setText(QString::fromStdString(resolutionCaption(pending_.Width, pending_.Height)));
}

// A depth outside the cycle leaves the caption as it was.
void OptionsScreen::showColourDepth() {
    if (const auto caption = colourDepthCaption(pending_.Bits))
        l_ob82->setText(QString::fromUtf8(*caption));
}

void OptionsScreen::showDisplayMode() {
    l_ob92->setText(QString::fromUtf8(displayCaption(pending_.FullScreen)));
}

// The swatch shows its pending colour on a fresh bitmap.
void OptionsScreen::showSwatch(int index) {
    SkinPicture* swatch = swatches[static_cast<std::size_t>(index)];
    if (app().assetExists(kValueBitmap)) swatch->load(app().asset(kValueBitmap));
    // Painted with the pending colour, so a colour picked but not confirmed shows here only.
    recolour(swatch, pending_.colours[static_cast<std::size_t>(index)], kShowFillPoint);
}

// Tag 1 lets edits through; every edit handler checks it. The spinner has no tag of its own, so
// e_mashTag stands in for one.
void OptionsScreen::setLive(int tag) {
    setTags({l_ob7, l_ob81, l_ob82, l_ob92, l_obok, l_obcancel}, tag);
    e_mashTag = tag;
    for (SkinPicture* swatch : swatches)
        swatch->tag = tag;
}

bool OptionsScreen::eventFilter(QObject* watched, QEvent* event) {
    const auto swatch = std::find(swatches.begin(), swatches.end(), watched);
    // Only swatches are handled here; every other watched object goes to the base class.
    if (swatch == swatches.end()) return AppScreen::eventFilter(watched, event);
    // A swatch is a button: a press on it does not drag the window, a release over it clicks.
    if (event->type() == QEvent::MouseButtonPress) return true;
    // Release coordinates are local to the swatch, so rect() tests whether the release happened
    // over it. Only a left-button release there chooses a colour, but every release is swallowed.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        if (release->button() == Qt::LeftButton &&
            (*swatch)->rect().contains(release->position().toPoint())) {
            chooseSwatchColour(static_cast<int>(swatch - swatches.begin()));
        }
        return true;
    }
    // Other events on a swatch, such as painting, carry on as usual.
    return false;
}

void OptionsScreen::chooseSwatchColour(int index) {
    // Ignores clicks while the screen is not live.
    if (swatches[static_cast<std::size_t>(index)]->tag != 1) return;
    app().sound->playklk(ClickKind::In);
    std::int32_t& colour = pending_.colours[static_cast<std::size_t>(index)];
    // A cancelled dialog leaves the pending colour as it was. A chosen one is stored as its
    // integer value.
    if (const auto chosen = app().dialogs->chooseColour(colourFromValue(colour))) {
        colour = static_cast<std::int32_t>(colourValue(*chosen));
    }
    // Also after a cancelled dialog.
    showSwatch(index);
}

void OptionsScreen::cycleResolutionClicked() {
    if (!l_ob81->live()) return;
    app().sound->playklk(ClickKind::In);
    // Cycles between 800 x 600 and 1024 x 768 only; see cycleResolution.
    cycleResolution(pending_);
    showResolution();
}

void OptionsScreen::cycleColourDepthClicked() {
    if (!l_ob82->live()) return;
    app().sound->playklk(ClickKind::In);
    cycleColourDepth(pending_);
    showColourDepth();
}

void OptionsScreen::toggleSound() {
    if (!l_ob7->live()) return;
    app().sound->playklk(ClickKind::In);
    // The click sounds first. Without a readable archive or an output device the switch does not
    // move in either direction, off included.
    if (!soundCanPlay()) return;
    pending_.Sound = !pending_.Sound;
    showSound();
}

// Sound needs its archive, readable, and a device to play on.
bool OptionsScreen::soundCanPlay() const {
    const ProgramFolder folder(app().folders.programFolder());
    return !fileReadError(folder.locate({"data", "Snd.vah"})) && app().sound->hasOutputDevice();
}

// Unlike the other value buttons, this one plays no click.
void OptionsScreen::toggleFullScreen() {
    if (!l_ob92->live()) return;
    pending_.FullScreen = !pending_.FullScreen;
    showDisplayMode();
}

void OptionsScreen::scaleChanged(int spinnerValue) {
    // Restores the offset the spinner shows: 20 becomes a scale of 120.
    if (e_mashTag == 1) pending_.Scale = spinnerValue + 100;
}

// The two display checks run before takeColoursAndSwitches, so both still compare against the old
// FullScreen. When the size changes and full screen is left, both run: switch, then restore the
// desktop. The sound check comes after the switches are copied, because it reads the new Sound.
void OptionsScreen::confirm() {
    app().sound->playklk(ClickKind::Out);
    Settings& s = app().settings;
    if (switchesDisplayMode(s, pending_)) switchDisplayMode();
    if (leavesFullScreen(s, pending_)) returnToWindow();
    takeColoursAndSwitches(s, pending_);
    applyScale();
    // Writes the settings to the options file.
    app().storeSettings(optionsScreenValues(s));
    unpackSoundsIfNeeded();
    goTo(ScreenId::Menu, ClickKind::None); // "out" sounded before the work
}

void OptionsScreen::switchDisplayMode() {
    Settings& s = app().settings;
    // Copied before the switch; switchDisplayMode alone writes bits and size into Settings.
    s.Bits = pending_.Bits;
    s.Width = pending_.Width;
    s.Height = pending_.Height;
    // A mode the display refuses is not applied; the settings keep the new values.
    app().display->switchTo(s.Bits, s.Width, s.Height);
    app().moveform();
    // s.FullScreen still holds the old value here, so this runs only for a window that stays a
    // window.
    if (!s.FullScreen && !pending_.FullScreen) keepWindowOnDisplay();
}

// A window the smaller display no longer holds would stand partly or wholly out of sight:
// it goes to the display's middle, as at start.
void OptionsScreen::keepWindowOnDisplay() {
    const QSize display = app().display->currentResolution();
    // The whole window has to lie within the display's rectangle from the origin; otherwise it is
    // centred on the display.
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
    // Skipping an unchanged scale avoids rescaling every screen down and back up for nothing.
    if (pending_.Scale == s.Scale) return;
    host().rescaleScreens(undoScaleNumerator(s.Scale), 10000);
    s.Scale = pending_.Scale;
    host().rescaleScreens(s.Scale, 100);
}

// Sound switched on in a run that started silent: the sounds were never unpacked, nor the
// clicks opened.
void OptionsScreen::unpackSoundsIfNeeded() {
    // Runs only when sound is now on and the sounds were never unpacked in this run.
    if (!app().settings.Sound || app().soundsUnpacked) return;
    const std::filesystem::path archive =
        ProgramFolder(app().folders.programFolder()).locate({"data", "Snd.vah"});
    try {
        // The flag is set only when at least one file was unpacked, so a later OK tries again
        // after zero.
        if (unpackIntoAssetFolder(archive, app().assetFolder) > 0) app().soundsUnpacked = true;
    } catch (const std::exception& error) {
        reportArchiveProblem(archive, error.what()); // what was unpacked plays; the rest is silent
    }
    // The clicks are prepared even when unpacking threw.
    app().sound->prepareClicks();
}

void OptionsScreen::formKeyDown(QKeyEvent* event) {
    // Return and Enter click OK, Escape clicks Cancel; click() runs the same slots a mouse click
    // would. Other keys go to the frame.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        l_obok->click();
        break;
    case Qt::Key_Escape:
        l_obcancel->click();
        break;
    default:
        ScreenFrame::formKeyDown(event);
    }
}

} // namespace kv
