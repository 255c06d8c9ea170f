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
#include <utility>

namespace kv {

namespace {

// Where the reset tints the answer panels and the question panel.
constexpr QPoint kAnswerResetPoint{200, 25};
constexpr QPoint kQuestionPoint{100, 25};

// How far the question panel moves down while a banner stands in the answer area.
constexpr int kBannerDrop = 65;
constexpr int kBannerPoints = 28;

QRect designRect(const LabelRect& label) {
    return {label.left, label.top, label.width, label.height};
}

} // namespace

GameScreen::GameScreen(AppContext& app, ScreenHost& host, Navigator& navigator)
    : AppScreen(app, host, navigator) {
    signInFrame = addBevel("Bevel2", {22, 12, 200, 390});
    ladderFrame = addBevel("Bevel1", {578, 12, 200, 390});

    const auto iconButton = [this](const char* id, int left, const char* hint) {
        SkinButton* button = addButton(id, {left, 22, 60, 35}, {left, 22, 60, 35}, QString(),
                                       QString::fromUtf8(hint));
        button->picture()->setTransparent(false);
        return button;
    };
    backButton = iconButton("gb1", 28, "Выйти в главное меню");
    startButton = iconButton("gb3", 92, "Начать игру");
    takeMoneyButton = iconButton("gb2", 156, "Взять заработанные деньги");
    fiftyFiftyButton =
        iconButton("gp1", 584, "Подсказка 50 на 50 (убрать два неверных варианта ответа)");
    phoneButton = iconButton(
        "gp3", 648, "Подсказка звонок другу (можете позвонить другу и спросить ответ на вопрос)");
    audienceButton =
        iconButton("gp2", 712, "Подсказка помощь зала (зал голосует за ответы на вопрос)");
    fiftyFiftyPicture = fiftyFiftyButton->picture();
    audiencePicture = audienceButton->picture();
    phonePicture = phoneButton->picture();

    std::tie(nameCaption, nameBox, passwordCaption, passwordBox) =
        addSignIn(32, "Label1", true, QStringLiteral("Здесь нужно ввести имя игрока"),
                  QStringLiteral("Здесь нужно ввести пароль"));

    audienceChart = addPicture("fon_zal", {48, 194, 142, 191});
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        audienceBars[i] = addPicture(("o" + n + "_zal").c_str(), {58 + 36 * i, 207, 15, 150});
        audienceBars[i]->setStretch(true);
        audienceShares[i] = addLabel(("l" + n + "_zal").c_str(), {48 + 36 * i, 196, 34, 17},
                                     QString(), 15, kWhite, Qt::AlignHCenter | Qt::AlignTop);
    }
    questionPicture = addPicture("imgdop", {228, 12, 345, 249});
    questionPicture->setStretch(true);
    hostText = addLabel("talk", {224, 264, 353, 137}, QString(), 19, kWhite,
                        Qt::AlignHCenter | Qt::AlignBottom);
    hostText->setWordWrap(true);

    for (int level = 1; level <= kLevels; ++level) {
        const int top = 362 - (level - 1) * 20;
        const bool milestone = MoneyLadder::idleLook(level) == MoneyLadder::RowLook::IdleMilestone;
        const std::int64_t colour = milestone ? kWhite : kGold;
        const std::string n = std::to_string(level);
        ladderLevels[level] = addLabel(("q1" + n).c_str(), {610, top, 58, 20},
                                       QString::fromStdString(levelNumberText(level)), 19, colour);
        ladderAmounts[level] =
            addLabel(("q2" + n).c_str(), {668, top, 75, 20},
                     QString::fromStdString(ladderText(MoneyLadder::prize(level))), 19, colour);
    }

    questionLabel =
        addButton("gq", designRect(kQuestionLabel), {38, 418, 720, 65}, QString(), QString());
    questionLabel->setWordWrap(true);
    questionPanel = questionLabel->picture();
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
    const Answer answers[] = {
        {&answerLabelA,
         &answerPanelA,
         &letterLabelA,
         "go1",
         "Label3",
         "A:",
         {44, 500},
         {30, 496, 360, 40}},
        {&answerLabelB,
         &answerPanelB,
         &letterLabelB,
         "go2",
         "Label6",
         "B:",
         {424, 500},
         {408, 496, 360, 40}},
        {&answerLabelC,
         &answerPanelC,
         &letterLabelC,
         "go3",
         "Label4",
         "C:",
         {44, 544},
         {30, 540, 360, 40}},
        {&answerLabelD,
         &answerPanelD,
         &letterLabelD,
         "go4",
         "Label5",
         "D:",
         {424, 544},
         {408, 540, 360, 40}},
    };
    for (int slot = 0; slot < 4; ++slot) {
        const Answer& a = answers[slot];
        *a.button = addButton(a.id, designRect(kAnswerLabels[slot]), a.panel, QString(), QString());
        (*a.button)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        *a.picture = (*a.button)->picture();
        *a.letter = addLabel(a.letterName, {a.letterAt, QSize(0, 0)},
                             QString::fromLatin1(a.letterText), 27, kGold);
    }
    answerBars[0] = addBar({0, 513, 30, 7});
    answerBars[1] = addBar({390, 513, 18, 7});
    answerBars[2] = addBar({768, 513, 32, 7});
    answerBars[3] = addBar({0, 557, 30, 7});
    answerBars[4] = addBar({390, 557, 18, 7});
    answerBars[5] = addBar({768, 557, 32, 7});
    questionBars[0] = addBar({0, 447, 38, 7});
    questionBars[1] = addBar({758, 447, 42, 7});
    // The design counts the bars Shape1 .. Shape8: the answers' six first, then the question's.
    for (std::size_t i = 0; i < answerBars.size(); ++i)
        answerBars[i]->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
    for (std::size_t i = 0; i < questionBars.size(); ++i)
        questionBars[i]->setObjectName(QStringLiteral("Shape%1").arg(answerBars.size() + i + 1));

    nameBlinkLit.setInterval(800);
    passwordBlinkLit.setInterval(800);
    thinkingTimer.setInterval(30000);

    icons_ = {
        {fiftyFiftyButton, kFiftyFiftyIcon.bitmap, kFiftyFiftyIcon.points},
        {audienceButton, kAudienceIcon.bitmap, kAudienceIcon.points},
        {phoneButton, kPhoneIcon.bitmap, kPhoneIcon.points},
        {backButton, kBackIcon.bitmap, kBackIcon.points},
        {takeMoneyButton, kTakeMoneyIcon.bitmap, kTakeMoneyIcon.points},
        {startButton, kStartIcon.bitmap, kStartIcon.points},
    };

    connect(backButton, &SkinButton::clicked, this,
            [this] { goTo(ScreenId::Menu, ClickKind::Out); });
    connect(takeMoneyButton, &SkinButton::clicked, this, &GameScreen::takeMoney);
    connect(startButton, &SkinButton::clicked, this, &GameScreen::startGame);
    connect(fiftyFiftyButton, &SkinButton::clicked, this, &GameScreen::useFiftyFifty);
    connect(audienceButton, &SkinButton::clicked, this, &GameScreen::askTheAudience);
    connect(phoneButton, &SkinButton::clicked, this, &GameScreen::phoneAFriend);
    for (int slot = 0; slot < 4; ++slot) {
        connect(answerLabels()[slot], &SkinButton::clicked, this,
                [this, slot] { chooseAnswer(slot); });
        letterLabels()[slot]->installEventFilter(this);
    }
    connect(&thinkingTimer, &QTimer::timeout, this, &GameScreen::thinkingTimerElapsed);
    connect(&walkthroughTimer, &QTimer::timeout, this, &GameScreen::runWalkthrough);
    wireButtonLooks();
    wireSignIn();
}

QList<SkinButton*> GameScreen::allButtons() const {
    return {answerLabelA,   answerLabelB, answerLabelC, answerLabelD,    fiftyFiftyButton,
            audienceButton, phoneButton,  backButton,   takeMoneyButton, startButton};
}

void GameScreen::on() {
    placeForDisplayMode();
    refillPlayerList();
    resetToSignIn();
    app().pause->clearSkip();
    loadBackground();
    passwordBox->clear();
    paintEnabled = true;
    app().pause->clearSkip();
    canClose = false;
    panel()->show();
}

void GameScreen::off() {
    panel()->hide();
    paintEnabled = false;
    app().pause->setGameRunning(false);
    app().sound->stopMusic();
    app().sound->stopEffect();
    releaseSkins({answerPanelA, answerPanelB, answerPanelC, answerPanelD},
                 QStringLiteral("buto.bmp"));
    releaseSkins({questionPanel}, QStringLiteral("butq.bmp"));
    for (const Icon& icon : icons_)
        releaseSkins({icon.button->picture()}, QString::fromLatin1(icon.bitmap));
    releaseBackground();
    questionPicture->release();
    app().pause->clearSkip();
}

void GameScreen::showLadderRowIdle(int level) {
    const Settings& s = app().settings;
    for (QLabel* label : {ladderLevels[level], ladderAmounts[level]}) {
        const bool milestone = MoneyLadder::idleLook(level) == MoneyLadder::RowLook::IdleMilestone;
        setColour({label}, milestone ? s.TextEnter : s.TextActivate);
        label->setAutoFillBackground(false);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, colourFromValue(s.ButtonEnter));
        label->setPalette(p);
    }
}

void GameScreen::resetToSignIn() {
    resetTextsAndColours();
    hideAudienceChart();
    paintEnabled = true;
    loadAndTintSkins();
    questionPicture->release();
    thinkingTimer.stop();
    nameBox->setEnabled(true);
    setFocusProxy(nameBox); // between games the keyboard types the name
    setTags(allButtons(), 0);
    backButton->setTag(1);
    session.reset();
    nameChanged();
    if (!unsavedNotice_.isEmpty()) hostText->setText(std::exchange(unsavedNotice_, QString()));
}

void GameScreen::resetTextsAndColours() {
    const Settings& s = app().settings;
    for (SkinButton* answer : {answerLabelA, answerLabelB, answerLabelC, answerLabelD}) {
        answer->setCaptionColour(s.TextEnter);
        answer->clear();
    }
    setColour({letterLabelA, letterLabelB, letterLabelC, letterLabelD}, s.TextActivate);
    questionLabel->setCaptionColour(s.TextEnter);
    questionLabel->clear();
    setColour({passwordCaption, nameCaption, hostText}, s.TextAll);
    for (QWidget* field : {static_cast<QWidget*>(nameBox), static_cast<QWidget*>(passwordBox)}) {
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
    setColour(QList<QLabel*>(audienceShares.begin(), audienceShares.end()), s.TextAll);
}

void GameScreen::loadAndTintSkins() {
    const Settings& s = app().settings;
    showSkins({answerLabelA, answerLabelB, answerLabelC, answerLabelD}, QStringLiteral("buto.bmp"),
              kAnswerResetPoint);
    showSkins({questionLabel}, QStringLiteral("butq.bmp"), kQuestionPoint);
    for (const Icon& icon : icons_) {
        // The start button's reset tint reaches only its first black area.
        if (icon.button == startButton) {
            retintIcon({startButton, icon.bitmap, kStartResetPoint}, s.Button);
        } else {
            retintIcon(icon, s.Button);
        }
    }
}

void GameScreen::retintIcon(const Icon& icon, std::int64_t colour) {
    const QString bitmap = QString::fromLatin1(icon.bitmap);
    if (app().assetExists(bitmap)) icon.button->picture()->load(app().asset(bitmap));
    fillIcon(icon, colour);
}

void GameScreen::fillIcon(const Icon& icon, std::int64_t colour) {
    for (const FillPoint point : icon.points)
        fillBlack(icon.button->picture(), colour, {point.x, point.y});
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

void GameScreen::applyControls(const PlayerControls& controls) {
    for (int slot = 0; slot < 4; ++slot)
        answerLabels()[slot]->setTag(controls.answers[slot] ? 1 : 0);
    fiftyFiftyButton->setTag(controls.fifty ? 1 : 0);
    audienceButton->setTag(controls.audience ? 1 : 0);
    phoneButton->setTag(controls.phone ? 1 : 0);
    backButton->setTag(controls.back ? 1 : 0);
    takeMoneyButton->setTag(controls.takeMoney ? 1 : 0);
}

void GameScreen::letPlayerAct() {
    applyControls(session.controlsWhilePlayerActs());
    if (!thinkingTimer.isActive()) thinkingTimer.start();
}

void GameScreen::lockPlayerDuringSequence() {
    thinkingTimer.stop();
    applyControls(controlsDuringSequence());
}

void GameScreen::highlightLadderLevel(int n) {
    const Settings& s = app().settings;
    for (const MoneyLadder::RowChange& change : MoneyLadder::changesOnReaching(n)) {
        if (change.look != MoneyLadder::RowLook::Reached) {
            showLadderRowIdle(change.level);
            continue;
        }
        for (QLabel* label : {ladderLevels[change.level], ladderAmounts[change.level]}) {
            setColour({label}, s.TextEnter);
            QPalette p = label->palette();
            p.setColor(QPalette::Window, colourFromValue(s.ButtonEnter));
            label->setPalette(p);
            label->setAutoFillBackground(true);
        }
    }
}

void GameScreen::showWinningsBanner(const QString& text, double seconds) {
    const Settings& s = app().settings;
    QList<QWidget*> answerArea;
    for (int slot = 0; slot < 4; ++slot) {
        answerLabels()[slot]->clear();
        answerArea << answerLabels()[slot] << answerPanels()[slot] << letterLabels()[slot];
    }
    for (QWidget* bar : answerBars)
        answerArea << bar;
    const QList<QWidget*> questionRow = {questionPanel, questionLabel, questionBars[0],
                                         questionBars[1]};
    const int drop = scaled(kBannerDrop);

    for (QWidget* widget : answerArea)
        widget->hide();
    for (QWidget* widget : questionRow)
        widget->move(widget->x(), widget->y() + drop);
    questionLabel->setCaptionColour(s.TextActivate);
    setQuestionFontPoints(kBannerPoints);
    questionLabel->setText(text);

    app().pause->delay(seconds);

    questionLabel->setCaptionColour(s.TextEnter);
    for (QWidget* widget : questionRow)
        widget->move(widget->x(), widget->y() - drop);
    for (QWidget* widget : answerArea)
        widget->show();
    app().pause->clearSkip();
}

int GameScreen::scaled(int designPixels) const {
    return scaleValue(designPixels, app().settings.Scale, 100);
}

int GameScreen::scaledPixelsForPoints(int points) const {
    return scaled(kv::pointsToPixels(points));
}

void GameScreen::setQuestionFontPoints(int points) {
    QFont font = questionLabel->font();
    font.setPixelSize(std::max(1, scaledPixelsForPoints(points)));
    questionLabel->setFont(font);
}

// ---- The button look of this screen: only the answers' letters change colour, the icons are
// tinted afresh from their bitmaps. ----

void GameScreen::wireButtonLooks() {
    for (SkinButton* button : allButtons()) {
        button->setStandardLook(false);
        connect(button, &SkinButton::entered, this, [this, button] { pointerEntered(button); });
        connect(button, &SkinButton::left, this, [this, button] { pointerLeft(button); });
        if (answerSlotOf(button) < 0)
            connect(button, &SkinButton::pressed, this, [this, button] { pointerPressed(button); });
    }
}

int GameScreen::answerSlotOf(const SkinButton* button) const {
    for (int slot = 0; slot < 4; ++slot) {
        if (answerLabels()[slot] == button) return slot;
    }
    return -1;
}

void GameScreen::pointerEntered(SkinButton* sender) {
    if (!sender->live()) return;
    app().sound->playClick(ClickKind::Move);
    const Settings& s = app().settings;
    if (const int slot = answerSlotOf(sender); slot >= 0) {
        recolour(answerPanels()[slot], s.ButtonEnter, kAnswerPoint);
        setColour({letterLabels()[slot]}, s.TextEnter);
    } else {
        retintButton(sender, s.ButtonEnter);
    }
}

void GameScreen::pointerLeft(SkinButton* sender) {
    if (!sender->live()) return;
    const Settings& s = app().settings;
    if (const int slot = answerSlotOf(sender); slot >= 0) {
        recolour(answerPanels()[slot], s.Button, kAnswerPoint);
        setColour({letterLabels()[slot]}, s.TextActivate);
    } else {
        retintButton(sender, s.Button);
    }
}

void GameScreen::pointerPressed(SkinButton* sender) {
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
            if (letterClicks_[slot].completesClick(*event, letter->rect()))
                answerLabels()[slot]->click();
            return true;
        default:
            return false;
        }
    }
    return boxKeyFilter(watched, event) || ScreenFrame::eventFilter(watched, event);
}

} // namespace kv
