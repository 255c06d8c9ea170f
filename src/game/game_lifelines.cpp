// SPDX-License-Identifier: GPL-3.0-or-later
// The three lifelines, each once per game: 50:50, phone a friend and ask the audience.
#include "game/game_screen.h"

#include "game/host_phrases.h"
#include "game/lifelines.h"
#include "ui/pause_service.h"
#include "ui/qt_text.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QLabel>

namespace kv {

namespace {

// A used lifeline is crossed out in red for the rest of the game.
void drawCross(SkinPicture* picture) {
    picture->drawLines({QLine(3, 3, 57, 32), QLine(57, 3, 3, 32)}, QColor(255, 0, 0), 3);
}

} // namespace

void GameScreen::markLifelineUsed(SkinPicture* picture) {
    drawCross(picture);
    stopMusicAndEffect();
    restartLevelMusic();
    letPlayerAct();
    app().pause->clearSkip();
}

void GameScreen::useFiftyFifty() {
    if (!fiftyFiftyButton->live() || !session.fiftyAvailable) return;
    PauseService& pause = *app().pause;
    pause.clearSkip();
    lockPlayerDuringSequence();
    session.fiftyAvailable = false;
    stopMusicAndEffect();
    retintButton(fiftyFiftyButton, app().settings.Button);
    hostSays(HostGroup::FiftyFifty);
    app().sound->playSound(QStringLiteral("x50.wav"), Channel::Effects);
    pause.delay(0.3);
    removeTwoWrongAnswers(session, *app().random);
    for (int slot = 0; slot < 4; ++slot) {
        if (!session.answerEnabled[slot]) answerLabels()[slot]->clear();
    }
    pause.delay(1.5);
    markLifelineUsed(fiftyFiftyPicture);
}

void GameScreen::phoneAFriend() {
    if (!phoneButton->live() || !session.phoneAvailable) return;
    PauseService& pause = *app().pause;
    pause.clearSkip();
    lockPlayerDuringSequence();
    session.phoneAvailable = false;
    stopMusicAndEffect();
    retintButton(phoneButton, app().settings.Button);
    app().sound->playSound(QStringLiteral("zvon.wav"), Channel::Effects);
    pause.delay(1);
    const FriendsAnswer answer = callFriend(session, shownAnswerTexts(), *app().random);
    thinkingTimer.stop();
    showHostText(answer.text);
    thinkingTimer.start(); // the friend's words get a fresh half minute
    markLifelineUsed(phonePicture);
}

void GameScreen::askTheAudience() {
    if (!audienceButton->live() || !session.audienceAvailable) return;
    PauseService& pause = *app().pause;
    pause.clearSkip();
    lockPlayerDuringSequence();
    session.audienceShown = true;
    session.audienceAvailable = false;
    stopMusicAndEffect();
    retintButton(audienceButton, app().settings.Button);
    hostSays(HostGroup::AudienceVoting);
    app().sound->playSound(QStringLiteral("zal.wav"), Channel::Effects);
    pause.delayForSound(7.1);
    loadAudienceChart();
    if (const auto shares = audienceVote(session, *app().random)) showVote(*shares);
    pause.delayForSound(1);
    hostSays(HostGroup::AudienceVoted);
    markLifelineUsed(audiencePicture);
}

void GameScreen::loadAudienceChart() {
    audienceChart->loadIfExists(app().asset(QStringLiteral("zfon.bmp")));
    for (SkinPicture* bar : audienceBars)
        bar->loadIfExists(app().asset(QStringLiteral("zbar.bmp")));
}

void GameScreen::showVote(const std::array<int, 4>& shares) {
    for (int slot = 0; slot < 4; ++slot) {
        const AudienceBar bar = audienceBar(shares[slot]);
        audienceShares[slot]->setText(QString::fromStdString(bar.label));
        const QRect was = audienceBars[slot]->geometry();
        audienceBars[slot]->setGeometry(was.x(), scaled(bar.top), was.width(), scaled(bar.height));
    }
}

void GameScreen::hideAudienceChart() {
    session.audienceShown = false;
    releaseSkins({audienceChart}, QStringLiteral("zfon.bmp"));
    releaseSkins(QList<SkinPicture*>(audienceBars.begin(), audienceBars.end()),
                 QStringLiteral("zbar.bmp"));
    for (QLabel* percentage : audienceShares)
        percentage->clear();
}

void GameScreen::emptyAudienceChart() {
    audienceChart->release();
    for (SkinPicture* bar : audienceBars)
        bar->release();
    for (QLabel* percentage : audienceShares)
        percentage->clear();
}

} // namespace kv
