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
    Label7 = addLabel("Label7", {355, 8, 0, 0}, QStringLiteral("Настройки"), 32, kWhite);

    // The rows from top to bottom: title label, its picture number, its text.
    struct Row {
        QLabel** label;
        const char* name;
        int picture; // p_op<picture>
        const char* text;
    };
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
        const int top = 100 + i * 44;
        SkinPicture* title =
            addPicture(("p_op" + std::to_string(row.picture)).c_str(), {kTitleLeft, top, 300, 40});
        title->setStretch(true);
        title->setTransparent(true);
        p_op[row.picture - 1] = title;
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
    l_ob81 = valueButton("ob81", kValueLeft, 100, "1024X768");
    l_ob82 = valueButton("ob82", kSecondValueLeft, 100, "32 бита");
    l_ob81->setToolTip(QStringLiteral("Разрешение экрана") + QString::fromUtf8(kModeWarning));
    l_ob82->setToolTip(QStringLiteral("Цветовая гамма") + QString::fromUtf8(kModeWarning));
    p_ob91 = addPicture("p_ob91", {kValueLeft, 144, 100, 40});
    p_ob91->setTransparent(true);
    e_mash = new QSpinBox(panel());
    e_mash->setObjectName(QStringLiteral("e_mash"));
    e_mash->setRange(-100, kLargestScale - 100); // the spinner shows Scale - 100
    e_mash->setValue(0);
    e_mash->setGeometry(540, 156, 69, 17);
    QFont spinnerFont(QString::fromLatin1(kLayoutFont));
    spinnerFont.setPixelSize(16);
    spinnerFont.setBold(true);
    e_mash->setFont(spinnerFont);
    l_ob92 = valueButton("ob92", kSecondValueLeft, 144, "Весь экран");
    l_ob92->setToolTip(QStringLiteral("Выбор полноэкранного или оконного режимов."));
    for (int top : {100, 144}) {
        addBar({624, top + 17, kSecondValueLeft - 624, 7});
        addBar({744, top + 17, 56, 7});
    }
    for (int i = 0; i < 6; ++i) {
        swatches[i] = addPicture(("p_ob" + std::to_string(i + 1)).c_str(),
                                 {kValueLeft, 188 + i * 44, 100, 40});
        swatches[i]->setTransparent(true);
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

    connect(l_obcancel, &SkinButton::clicked, this,
            [this] { goTo(ScreenId::Menu, ClickKind::Out); });
}

void OptionsScreen::optionon() {
    const Settings& s = app().settings;
    placeForDisplayMode();
    setColour({Label1, Label2, Label3, Label4, Label5, Label6, Label8, Label9, Label7}, s.TextAll);
    for (SkinButton* button : {l_ob7, l_ob81, l_ob82, l_obok, l_obcancel}) {
        button->setCaptionColour(s.TextActivate);
    }
    paintEnabled = true;
    app().pause->clearSkip();

    const std::int64_t swatchColours[] = {s.Button,       s.ButtonEnter, s.ButtonActivate,
                                          s.TextActivate, s.TextEnter,   s.TextAll};
    for (int i = 0; i < 6; ++i) {
        if (app().assetExists(kValueBitmap)) swatches[i]->load(app().asset(kValueBitmap));
        recolour(swatches[i], swatchColours[i], kShowFillPoint);
    }
    showSkins(valueButtons(), kValueBitmap, kShowFillPoint);
    if (app().assetExists(kValueBitmap)) p_ob91->load(app().asset(kValueBitmap));
    recolour(p_ob91, s.Button, kShowFillPoint);
    showSkins({l_obok, l_obcancel}, kActionBitmap, kShowFillPoint);
    for (SkinPicture* title : p_op) {
        if (app().assetExists(kTitleBitmap)) title->load(app().asset(kTitleBitmap));
        recolour(title, s.Button, kShowFillPoint);
    }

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

void OptionsScreen::setLive(int tag) {
    setTags({l_ob7, l_ob81, l_ob82, l_ob92, l_obok, l_obcancel}, tag);
    e_mashTag = tag;
    for (SkinPicture* swatch : swatches)
        swatch->tag = tag;
}

void OptionsScreen::formKeyDown(QKeyEvent* event) {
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
