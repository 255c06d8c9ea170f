// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/options_screen.h"

#include "data/settings.h"
#include "ui/colour_value.h"
#include "ui/pause_service.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>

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
        {&videoModeCaption, "Label6", 8, "Видео режим:"},
        {&scaleCaption, "Label10", 9, "Масштаб:"},
        {&buttonColourCaption, "Label1", 1, "Цвет неактивного поля:"},
        {&buttonEnterColourCaption, "Label2", 2, "Цвет активного поля:"},
        {&buttonActivateColourCaption, "Label3", 3, "Цвет нажатого поля:"},
        {&textActivateColourCaption, "Label4", 4, "Цвет неактивного текста:"},
        {&textEnterColourCaption, "Label8", 5, "Цвет активного текста:"},
        {&textAllColourCaption, "Label9", 6, "Цвет обычного тескта:"},
        {&soundCaption, "Label5", 7, "Звук:"},
    };
    for (int i = 0; i < 9; ++i) {
        const Row& row = rows[i];
        const int top = 100 + i * 44;
        SkinPicture* title =
            addPicture(("p_op" + std::to_string(row.picture)).c_str(), {kTitleLeft, top, 300, 40});
        title->setStretch(true);
        title->setTransparent(true);
        captionPictures[row.picture - 1] = title;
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
    scaleSpinner->setRange(-100, kLargestScale - 100); // the spinner shows Scale - 100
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

    connect(cancelButton, &SkinButton::clicked, this,
            [this] { goTo(ScreenId::Menu, ClickKind::Out); });
}

void OptionsScreen::on() {
    const Settings& s = app().settings;
    placeForDisplayMode();
    setColour({buttonColourCaption, buttonEnterColourCaption, buttonActivateColourCaption,
               textActivateColourCaption, soundCaption, videoModeCaption, textEnterColourCaption,
               textAllColourCaption, titleLabel},
              s.TextAll);
    for (SkinButton* button :
         {soundButton, resolutionButton, colourDepthButton, okButton, cancelButton}) {
        button->setCaptionColour(s.TextActivate);
    }
    paintEnabled = true;
    app().pause->clearSkip();

    const std::int64_t swatchColours[] = {s.Button,       s.ButtonEnter, s.ButtonActivate,
                                          s.TextActivate, s.TextEnter,   s.TextAll};
    for (int i = 0; i < 6; ++i) {
        if (app().assetExists(kValueBitmap)) colourSwatches[i]->load(app().asset(kValueBitmap));
        recolour(colourSwatches[i], swatchColours[i], kShowFillPoint);
    }
    showSkins(valueButtons(), kValueBitmap, kShowFillPoint);
    if (app().assetExists(kValueBitmap)) scaleSpinnerPicture->load(app().asset(kValueBitmap));
    recolour(scaleSpinnerPicture, s.Button, kShowFillPoint);
    showSkins({okButton, cancelButton}, kActionBitmap, kShowFillPoint);
    for (SkinPicture* title : captionPictures) {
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
    releaseSkins(QList<SkinPicture*>(captionPictures.begin(), captionPictures.begin() + 8),
                 kTitleBitmap);
    releaseBackground();
}

void OptionsScreen::setLive(int tag) {
    setTags({soundButton, resolutionButton, colourDepthButton, fullScreenButton, okButton,
             cancelButton},
            tag);
    scaleSpinnerLive = tag;
    for (SkinPicture* swatch : colourSwatches)
        swatch->tag = tag;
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
