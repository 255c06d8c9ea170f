// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game_screen.h"

#include "game/money_ladder.h"
#include "game/question_labels.h"
#include "ui/colour_value.h"
#include "ui/fonts.h"
#include "ui/pause_service.h"
#include "ui/rescale.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace kv {

namespace {

// Where the reset tints the answer panels and the question panel.
constexpr QPoint kAnswerResetPoint{200, 25};
constexpr QPoint kQuestionPoint{100, 25};

// How far the question panel moves down while a banner stands in the answer area.
constexpr int kBannerDrop = 65;
// viigrish leaves the question label at this size. showQuestion and l_gb2Click set the question's
// own size again before the next text.
constexpr int kBannerPoints = 28;

// Turns a LabelRect into a QRect in design coordinates.
QRect designRect(const LabelRect& label) {
    return {label.left, label.top, label.width, label.height};
}

} // namespace

GameScreen::GameScreen(AppContext& app, ScreenHost& host, Navigator& navigator)
    : AppScreen(app, host, navigator) {
    Bevel2 = addBevel("Bevel2", {22, 12, 200, 390});
    Bevel1 = addBevel("Bevel1", {578, 12, 200, 390});

    // The six icon buttons share y 22 and a 60 by 35 size and sit 64 pixels apart (28, 92, 156,
    // and 584, 648, 712). Their pictures are made opaque.
    const auto iconButton = [this](const char* id, int left, const char* hint) {
        SkinButton* button = addButton(id, {left, 22, 60, 35}, {left, 22, 60, 35}, QString(),
                                       QString::fromUtf8(hint));
        button->picture()->setTransparent(false);
        return button;
    };
    l_gb1 = iconButton("gb1", 28, "Выйти в главное меню");
    l_gb3 = iconButton("gb3", 92, "Начать игру");
    l_gb2 = iconButton("gb2", 156, "Взять заработанные деньги");
    l_gp1 = iconButton("gp1", 584, "Подсказка 50 на 50 (убрать два неверных варианта ответа)");
    l_gp3 = iconButton(
        "gp3", 648, "Подсказка звонок другу (можете позвонить другу и спросить ответ на вопрос)");
    l_gp2 = iconButton("gp2", 712, "Подсказка помощь зала (зал голосует за ответы на вопрос)");
    p_gb1 = l_gb1->picture();
    p_gb2 = l_gb2->picture();
    p_gb3 = l_gb3->picture();
    p_gp1 = l_gp1->picture();
    p_gp2 = l_gp2->picture();
    p_gp3 = l_gp3->picture();

    Label2 = addLabel("Label2", {36, 68, 0, 0}, QStringLiteral("Имя игрока:"), 16, kWhite);
    user = addComboBox("user", {32, 92, 181, 27}, true);
    user->setToolTip(QStringLiteral("Здесь нужно ввести имя игрока"));
    Label1 = addLabel("Label1", {36, 124, 0, 0}, QStringLiteral("Пароль:"), 16, kWhite);
    password = addPasswordField("password", {32, 148, 181, 27});
    password->setToolTip(QStringLiteral("Здесь нужно ввести пароль"));

    fon_zal = addPicture("fon_zal", {48, 194, 142, 191});
    // The four bars stand 36 pixels apart. Each percentage label starts 10 pixels left of its bar
    // and is 34 wide, so for slot 0 the label centre is 48 + 17 = 65, over the 15-wide bar centred
    // at 65.5.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        o_zal[i] = addPicture(("o" + n + "_zal").c_str(), {58 + 36 * i, 207, 15, 150});
        o_zal[i]->setStretch(true);
        l_zal[i] = addLabel(("l" + n + "_zal").c_str(), {48 + 36 * i, 196, 34, 17}, QString(), 15,
                            kWhite, Qt::AlignHCenter | Qt::AlignTop);
    }
    imgdop = addPicture("imgdop", {228, 12, 345, 249});
    imgdop->setStretch(true);
    talk = addLabel("talk", {224, 264, 353, 137}, QString(), 19, kWhite,
                    Qt::AlignHCenter | Qt::AlignBottom);
    talk->setWordWrap(true);

    for (int level = 1; level <= kLevels; ++level) {
        // Rows are laid out bottom-up, 20 pixels apart: level 1 at y 362, level 2 at 342. q1 and
        // q2 are indexed from 1 by level, with q1 holding the level number and q2 the prize.
        const int top = 362 - (level - 1) * 20;
        const bool milestone = MoneyLadder::idleLook(level) == MoneyLadder::RowLook::IdleMilestone;
        const std::int64_t colour = milestone ? kWhite : kGold;
        const std::string n = std::to_string(level);
        q1[level] = addLabel(("q1" + n).c_str(), {610, top, 58, 20},
                             QString::fromStdString(levelNumberText(level)), 19, colour);
        q2[level] =
            addLabel(("q2" + n).c_str(), {668, top, 75, 20},
                     QString::fromStdString(ladderText(MoneyLadder::prize(level))), 19, colour);
    }

    l_gq = addButton("gq", designRect(kQuestionLabel), {38, 418, 720, 65}, QString(), QString());
    l_gq->setWordWrap(true);
    p_gq = l_gq->picture();
    struct Answer {
        SkinButton** button;
        SkinPicture** picture;
        QLabel** letter;
        const char* id;
        const char* letterName;
        const char* letterText;
        QPoint letterAt;
        QRect panel;
    };
    // A and C form the left column, B and D the right one. The letter labels are Label3, Label6,
    // Label4 and Label5 in slot order, and resetTextsAndColours lists them the same way.
    const Answer answers[] = {
        {&l_go1, &p_go1, &Label3, "go1", "Label3", "A:", {44, 500}, {30, 496, 360, 40}},
        {&l_go2, &p_go2, &Label6, "go2", "Label6", "B:", {424, 500}, {408, 496, 360, 40}},
        {&l_go3, &p_go3, &Label4, "go3", "Label4", "C:", {44, 544}, {30, 540, 360, 40}},
        {&l_go4, &p_go4, &Label5, "go4", "Label5", "D:", {424, 544}, {408, 540, 360, 40}},
    };
    for (int slot = 0; slot < 4; ++slot) {
        const Answer& a = answers[slot];
        *a.button = addButton(a.id, designRect(kAnswerLabels[slot]), a.panel, QString(), QString());
        (*a.button)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        *a.picture = (*a.button)->picture();
        *a.letter = addLabel(a.letterName, {a.letterAt, QSize(0, 0)},
                             QString::fromLatin1(a.letterText), 27, kGold);
    }
    // Bars 1 to 6 sit beside the answer rows and hide with them in viigrish. Bars 7 and 8 flank
    // the question and move down with it.
    Shape[1] = addBar({0, 513, 30, 7});
    Shape[2] = addBar({390, 513, 18, 7});
    Shape[3] = addBar({768, 513, 32, 7});
    Shape[4] = addBar({0, 557, 30, 7});
    Shape[5] = addBar({390, 557, 18, 7});
    Shape[6] = addBar({768, 557, 32, 7});
    Shape[7] = addBar({0, 447, 38, 7});
    Shape[8] = addBar({758, 447, 42, 7});
    for (int i = 1; i <= 8; ++i)
        Shape[i]->setObjectName(QStringLiteral("Shape%1").arg(i));

    TimUser2.setInterval(800);
    Timpass2.setInterval(800);
    // play fires playTimer every 30 seconds. onply and offply start and stop it.
    play.setInterval(30000);

    // iconOf looks buttons up in this list. The start icon is also tinted at kStartGamePoint in
    // l_gb3Click and at kStartResetPoint in loadAndTintSkins.
    icons_ = {
        {l_gp1, kFiftyFiftyIcon.bitmap, kFiftyFiftyIcon.points},
        {l_gp2, kAudienceIcon.bitmap, kAudienceIcon.points},
        {l_gp3, kPhoneIcon.bitmap, kPhoneIcon.points},
        {l_gb1, kBackIcon.bitmap, kBackIcon.points},
        {l_gb2, kTakeMoneyIcon.bitmap, kTakeMoneyIcon.points},
        {l_gb3, kStartIcon.bitmap, kStartIcon.points},
    };

    // The back button has no separate handler here; it goes straight to the menu with the outward
    // click sound.
    connect(l_gb1, &SkinButton::clicked, this, [this] { goTo(ScreenId::Menu, ClickKind::Out); });
    connect(l_gb2, &SkinButton::clicked, this, &GameScreen::l_gb2Click);
    connect(l_gb3, &SkinButton::clicked, this, &GameScreen::l_gb3Click);
    connect(l_gp1, &SkinButton::clicked, this, &GameScreen::l_gp1Click);
    connect(l_gp2, &SkinButton::clicked, this, &GameScreen::l_gp2Click);
    connect(l_gp3, &SkinButton::clicked, this, &GameScreen::l_gp3Click);
    for (int slot = 0; slot < 4; ++slot) {
        connect(answerLabels()[slot], &SkinButton::clicked, this,
                [this, slot] { answerClick(slot); });
        // With this screen as their filter, clicks on the letters reach eventFilter and count as
        // answer clicks.
        letterLabels()[slot]->installEventFilter(this);
    }
    connect(&play, &QTimer::timeout, this, &GameScreen::playTimer);
    connect(&demo, &QTimer::timeout, this, &GameScreen::demoTimer);
    wireButtonLooks();
    wireSignIn();
}

// sbros uses this list to zero every tag, and wireButtonLooks to wire the hover and press looks.
QList<SkinButton*> GameScreen::allButtons() const {
    return {l_go1, l_go2, l_go3, l_go4, l_gp1, l_gp2, l_gp3, l_gb1, l_gb2, l_gb3};
}

// sbros runs before the background loads and the panel is shown, so the screen opens in its reset
// state.
void GameScreen::gameon() {
    placeForDisplayMode();
    refillPlayerList();
    sbros();
    app().pause->clearSkip();
    loadBackground();
    password->clear();
    paintEnabled = true;
    app().pause->clearSkip();
    canClose = false;
    panel()->show();
}

// Hides the panel, stops game state and sound, then releases the skins, icons, background and
// extra picture.
void GameScreen::gameoff() {
    panel()->hide();
    paintEnabled = false;
    app().pause->setGameRunning(false);
    app().sound->stopMusic();
    app().sound->stopEffect();
    releaseSkins({p_go1, p_go2, p_go3, p_go4}, QStringLiteral("buto.bmp"));
    releaseSkins({p_gq}, QStringLiteral("butq.bmp"));
    for (const Icon& icon : icons_)
        releaseSkins({icon.button->picture()}, QString::fromLatin1(icon.bitmap));
    releaseBackground();
    imgdop->release();
    app().pause->clearSkip();
}

// Milestone rows rest in TextEnter, the others in TextActivate. With autofill off, the Window
// colour set here shows only once numqwest turns the fill on.
void GameScreen::showLadderRowIdle(int level) {
    const Settings& s = app().settings;
    for (QLabel* label : {q1[level], q2[level]}) {
        const bool milestone = MoneyLadder::idleLook(level) == MoneyLadder::RowLook::IdleMilestone;
        setColour({label}, milestone ? s.TextEnter : s.TextActivate);
        label->setAutoFillBackground(false);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, colourFromValue(s.ButtonEnter));
        label->setPalette(p);
    }
}

// Every button's tag goes to 0, then only l_gb1's goes to 1. The session is reset before
// userChange runs.
void GameScreen::sbros() {
    resetTextsAndColours();
    hideAudienceChart();
    paintEnabled = true;
    loadAndTintSkins();
    imgdop->release();
    play.stop();
    user->setEnabled(true);
    setFocusProxy(user); // between games the keyboard types the name
    setTags(allButtons(), 0);
    l_gb1->setTag(1);
    session.reset();
    userChange();
}

void GameScreen::resetTextsAndColours() {
    const Settings& s = app().settings;
    for (SkinButton* answer : {l_go1, l_go2, l_go3, l_go4}) {
        answer->setCaptionColour(s.TextEnter);
        answer->clear();
    }
    setColour({Label3, Label6, Label4, Label5}, s.TextActivate);
    l_gq->setCaptionColour(s.TextEnter);
    l_gq->clear();
    setColour({Label1, Label2, talk}, s.TextAll);
    // Both boxes get TextAll in every text role and kScreenBackground in every background role, so
    // each box is covered whichever roles it paints with.
    for (QWidget* field : {static_cast<QWidget*>(user), static_cast<QWidget*>(password)}) {
        QPalette p = field->palette();
        for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
            p.setColor(role, colourFromValue(s.TextAll));
        }
        for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) {
            p.setColor(role, colourFromValue(kScreenBackground));
        }
        field->setPalette(p);
    }
    for (int level = 1; level <= kLevels; ++level)
        showLadderRowIdle(level);
    setColour(QList<QLabel*>(l_zal.begin(), l_zal.end()), s.TextAll);
}

void GameScreen::loadAndTintSkins() {
    const Settings& s = app().settings;
    showSkins({l_go1, l_go2, l_go3, l_go4}, QStringLiteral("buto.bmp"), kAnswerResetPoint);
    showSkins({l_gq}, QStringLiteral("butq.bmp"), kQuestionPoint);
    for (const Icon& icon : icons_) {
        // The start button's reset tint reaches only its first black area.
        if (icon.button == l_gb3) {
            retintIcon({l_gb3, icon.bitmap, kStartResetPoint}, s.Button);
        } else {
            retintIcon(icon, s.Button);
        }
    }
}

// Reloading the bitmap first undoes earlier fills before the new colour goes on. When the bitmap
// file is missing, the fill lands on the current image.
void GameScreen::retintIcon(const Icon& icon, std::int64_t colour) {
    const QString bitmap = QString::fromLatin1(icon.bitmap);
    if (app().assetExists(bitmap)) icon.button->picture()->load(app().asset(bitmap));
    fillIcon(icon, colour);
}

void GameScreen::reloadIcon(SkinButton* button) {
    // With no points nothing is filled, so the colour 0 is never used and the icon simply returns
    // to its bitmap. Buttons outside icons_ are left alone.
    if (const Icon* icon = iconOf(button)) retintIcon({button, icon->bitmap, {}}, 0);
}

void GameScreen::fillIcon(const Icon& icon, std::int64_t colour) {
    // Each fill starts at one of the icon's points.
    for (const FillPoint point : icon.points)
        fillBlack(icon.button->picture(), colour, {point.x, point.y});
}

void GameScreen::p1flood(std::int64_t colour) {
    // Relies on icons_ holding an entry for l_gp1, as the constructor sets up; the same holds for
    // l_gp2 and l_gp3 below.
    fillIcon(*iconOf(l_gp1), colour);
}

void GameScreen::p2flood(std::int64_t colour) {
    fillIcon(*iconOf(l_gp2), colour);
}

void GameScreen::p3flood(std::int64_t colour) {
    fillIcon(*iconOf(l_gp3), colour);
}

void GameScreen::retintButton(SkinButton* button, std::int64_t colour) {
    if (const Icon* icon = iconOf(button)) retintIcon(*icon, colour);
}

const GameScreen::Icon* GameScreen::iconOf(const SkinButton* button) const {
    for (const Icon& icon : icons_) {
        if (icon.button == button) return &icon;
    }
    return nullptr;
}

// true gives tag 1, false gives tag 0. l_gb3 is not in PlayerControls and keeps its tag.
void GameScreen::applyControls(const PlayerControls& controls) {
    for (int slot = 0; slot < 4; ++slot)
        answerLabels()[slot]->setTag(controls.answers[slot] ? 1 : 0);
    l_gp1->setTag(controls.fifty ? 1 : 0);
    l_gp2->setTag(controls.audience ? 1 : 0);
    l_gp3->setTag(controls.phone ? 1 : 0);
    l_gb1->setTag(controls.back ? 1 : 0);
    l_gb2->setTag(controls.takeMoney ? 1 : 0);
}

// The player's turn: the buttons follow the session's rules, and the thinking timer starts unless
// it already runs.
void GameScreen::onply() {
    applyControls(session.controlsWhilePlayerActs());
    if (!play.isActive()) play.start();
}

// A sequence is running: the timer stops and the buttons take the fixed controlsDuringSequence
// state.
void GameScreen::offply() {
    play.stop();
    applyControls(controlsDuringSequence());
}

void GameScreen::numqwest(int n) {
    const Settings& s = app().settings;
    // A Reached row gets TextEnter on a filled ButtonEnter background. Every other change falls
    // back to the idle look.
    for (const MoneyLadder::RowChange& change : MoneyLadder::changesOnReaching(n)) {
        if (change.look != MoneyLadder::RowLook::Reached) {
            showLadderRowIdle(change.level);
            continue;
        }
        for (QLabel* label : {q1[change.level], q2[change.level]}) {
            setColour({label}, s.TextEnter);
            QPalette p = label->palette();
            p.setColor(QPalette::Window, colourFromValue(s.ButtonEnter));
            label->setPalette(p);
            label->setAutoFillBackground(true);
        }
    }
}

// Shows a banner in place of the question. The answer area is hidden and the question row moves
// down by the scaled drop. After the delay the row moves back by the same amount, and the answer
// area shows again with its captions still empty.
void GameScreen::viigrish(const QString& text, double seconds) {
    const Settings& s = app().settings;
    QList<QWidget*> answerArea;
    for (int slot = 0; slot < 4; ++slot) {
        answerLabels()[slot]->clear();
        answerArea << answerLabels()[slot] << answerPanels()[slot] << letterLabels()[slot];
    }
    for (int i = 1; i <= 6; ++i)
        answerArea << Shape[i];
    const QList<QWidget*> questionRow = {p_gq, l_gq, Shape[7], Shape[8]};
    const int drop = scaled(kBannerDrop);

    for (QWidget* widget : answerArea)
        widget->hide();
    for (QWidget* widget : questionRow)
        widget->move(widget->x(), widget->y() + drop);
    l_gq->setCaptionColour(s.TextActivate);
    questionFont(kBannerPoints);
    l_gq->setText(text);

    app().pause->delay(seconds);

    l_gq->setCaptionColour(s.TextEnter);
    for (QWidget* widget : questionRow)
        widget->move(widget->x(), widget->y() - drop);
    for (QWidget* widget : answerArea)
        widget->show();
    app().pause->clearSkip();
}

// Design pixels are converted by scaleValue with the Scale setting over a base of 100.
int GameScreen::scaled(int designPixels) const {
    return scaleValue(designPixels, app().settings.Scale, 100);
}

int GameScreen::pointsToPixels(int points) const {
    return scaled(kv::pointsToPixels(points));
}

void GameScreen::questionFont(int points) {
    QFont font = l_gq->font();
    // max(1) keeps a zero or negative size at one pixel.
    font.setPixelSize(std::max(1, pointsToPixels(points)));
    l_gq->setFont(font);
}

// ---- The button look of this screen: only the answers' letters change colour, the icons are
// tinted afresh from their bitmaps. ----

void GameScreen::wireButtonLooks() {
    for (SkinButton* button : allButtons()) {
        button->setStandardLook(false);
        connect(button, &SkinButton::entered, this, [this, button] { enter(button); });
        connect(button, &SkinButton::left, this, [this, button] { leave(button); });
        // Answer buttons get no pressed handler, because answerClick sets their pressed look
        // itself.
        if (answerSlotOf(button) < 0)
            connect(button, &SkinButton::pressed, this, [this, button] { Down(button); });
    }
}

int GameScreen::answerSlotOf(const SkinButton* button) const {
    for (int slot = 0; slot < 4; ++slot) {
        if (answerLabels()[slot] == button) return slot;
    }
    return -1;
}

// Hover over an answer tints its panel and letter. Hover over any other button retints its icon
// from the bitmap. Buttons that are not live stay silent.
void GameScreen::enter(SkinButton* sender) {
    if (!sender->live()) return;
    app().sound->playklk(ClickKind::Move);
    const Settings& s = app().settings;
    if (const int slot = answerSlotOf(sender); slot >= 0) {
        recolour(answerPanels()[slot], s.ButtonEnter, kAnswerPoint);
        setColour({letterLabels()[slot]}, s.TextEnter);
    } else {
        retintButton(sender, s.ButtonEnter);
    }
}

void GameScreen::leave(SkinButton* sender) {
    if (!sender->live()) return;
    const Settings& s = app().settings;
    if (const int slot = answerSlotOf(sender); slot >= 0) {
        recolour(answerPanels()[slot], s.Button, kAnswerPoint);
        setColour({letterLabels()[slot]}, s.TextActivate);
    } else {
        retintButton(sender, s.Button);
    }
}

// Pressed look for icon buttons: the caption turns TextEnter and the icon is retinted in
// ButtonActivate.
void GameScreen::Down(SkinButton* sender) {
    if (!sender->live()) return;
    sender->setCaptionColour(app().settings.TextEnter);
    retintButton(sender, app().settings.ButtonActivate);
}

bool GameScreen::eventFilter(QObject* watched, QEvent* event) {
    // A click on an answer's letter is a click on the answer.
    for (int slot = 0; slot < 4; ++slot) {
        QLabel* letter = letterLabels()[slot];
        if (watched != letter) continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            // All three mouse event kinds are consumed. The answer is clicked only when
            // completesClick says the sequence finished inside the letter's rectangle.
            if (letterClicks_[slot].completesClick(*event, letter->rect()))
                answerLabels()[slot]->click();
            return true;
        default:
            return false;
        }
    }
    // Other events go to the name and password key handling first, then to ScreenFrame.
    return boxKeyFilter(watched, event) || ScreenFrame::eventFilter(watched, event);
}

} // namespace kv
