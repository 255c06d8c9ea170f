// SPDX-License-Identifier: GPL-3.0-or-later
// The rules walkthrough: the screen prepared as for a game, then the script of walkthrough.h
// played row by row, and the way back to the about screen.
#include "game/game_screen.h"

#include "game/walkthrough.h"
#include "ui/pause_service.h"
#include "ui/qt_text.h"
#include "ui/sound_channels.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace kv {

namespace {

using Act = WalkthroughAction;

constexpr int kStartDelayMs = 1000;

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void GameScreen::Pravila() {
    placeForDisplayMode();
    resetTextsAndColours();
    emptyAudienceChart();
    paintEnabled = true;
    loadAndTintSkins();
    app().pause->clearSkip();
    loadBackground();
    play.stop();
    user->setEnabled(true); // so that letter keys choose no answer
    session.audienceShown = false;
    setTags(allButtons(), 0); // nothing leads out before the end, not even the way back
    for (QWidget* control : signInControls())
        control->hide();
    setFocusProxy(nullptr); // the keyboard stays with the screen, where only Space acts
    canClose = false;
    panel()->show();
    demo.setInterval(kStartDelayMs);
    demo.start();
}

void GameScreen::demoTimer() {
    demo.stop();
    app().pause->setGameRunning(true);
    app().sound->playsnd(fromUtf8(kWalkthroughMusic), Channel::Music);
    for (const WalkthroughStep& step : walkthroughScript()) {
        // A pause cut short by the program's end: its clean-up has run, nothing may follow.
        if (!perform(step)) return;
    }
    finishWalkthrough();
}

bool GameScreen::perform(const WalkthroughStep& step) {
    switch (step.action) {
    case Act::ShowSampleQuestion:
        l_gq->setText(fromCp1251(walkthroughSampleQuestion().question));
        showSampleAnswers(0, 3, true);
        return true;
    case Act::ClearSkip:
        app().pause->clearSkip();
        return true;
    case Act::Say:
    case Act::SayFriendsAnswer:
        showHostText(walkthroughWords(step));
        return true;
    case Act::Wait:
        return walkthroughPause(step.seconds);
    case Act::WaitWhileSoundOn:
        app().pause->delaysnd(step.seconds);
        return app().pause->gameRunning();
    case Act::ClimbLadder:
        for (int row = step.first; row <= step.last; ++row) {
            numqwest(row);
            if (!walkthroughPause(step.seconds)) return false;
        }
        return true;
    case Act::LightLadderRow:
        numqwest(step.first);
        return true;
    case Act::DimLadderRow:
        for (QLabel* label : {q1[step.first], q2[step.first]})
            label->setAutoFillBackground(false);
        return true;
    case Act::Blink:
        return blink(walkthroughButton(step.button), step.times);
    case Act::PauseMusic:
    case Act::ResumeMusic:
        pauseOrResumeWalkthroughMusic(step.action == Act::PauseMusic);
        return true;
    case Act::PlayEffect:
        app().sound->playsnd(fromUtf8(step.text), Channel::Effects);
        return true;
    case Act::EmptyAnswers:
    case Act::RestoreAnswers:
        showSampleAnswers(step.first, step.last, step.action == Act::RestoreAnswers);
        return true;
    case Act::ShowVote:
        loadAudienceChart();
        showVote(kWalkthroughVote);
        return true;
    case Act::EmptyVote:
        emptyAudienceChart();
        return true;
    }
    return true;
}

bool GameScreen::walkthroughPause(double seconds) {
    app().pause->delay(seconds);
    return app().pause->gameRunning();
}

SkinButton* GameScreen::walkthroughButton(WalkthroughButton button) const {
    switch (button) {
    case WalkthroughButton::Fifty:
        return l_gp1;
    case WalkthroughButton::Phone:
        return l_gp3;
    case WalkthroughButton::Audience:
        return l_gp2;
    case WalkthroughButton::TakeMoney:
        break;
    }
    return l_gb2;
}

bool GameScreen::blink(SkinButton* button, int times) {
    const Settings& s = app().settings;
    for (int i = 0; i < times; ++i) {
        retintButton(button, s.ButtonEnter);
        if (!walkthroughPause(kBlinkHalfSeconds)) return false;
        retintButton(button, s.Button);
        if (!walkthroughPause(kBlinkHalfSeconds)) return false;
    }
    return true;
}

void GameScreen::showSampleAnswers(int first, int last, bool shown) {
    const AnswerTexts answers = walkthroughSampleQuestion().answers;
    for (int slot = first; slot <= last; ++slot)
        answerLabels()[slot]->setText(shown ? fromCp1251(answers[slot]) : QString());
}

void GameScreen::pauseOrResumeWalkthroughMusic(bool pause) {
    // Without sound, or without the tune, there is nothing to hold.
    if (!app().settings.Sound || !app().assetExists(fromUtf8(kWalkthroughMusic))) return;
    if (pause) {
        app().sound->pauseMusic();
    } else {
        app().sound->resumeMusic();
    }
}

void GameScreen::finishWalkthrough() {
    app().pause->clearSkip();
    app().sound->stopMusic();
    paintEnabled = false;
    app().pause->setGameRunning(false);
    talk->clear();
    for (QWidget* control : signInControls())
        control->show();
    // The host hides this screen (gameoff) and shows the about screen in its place.
    goTo(ScreenId::About, ClickKind::None);
}

QList<QWidget*> GameScreen::signInControls() const {
    return {password, user, Label1, Label2};
}

} // namespace kv
