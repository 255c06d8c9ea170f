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
    // The cross runs corner to corner over the 60 by 35 icon, three design pixels in from each
    // edge, in pure red with a pen width of 3.
    picture->drawLines({QLine(3, 3, 57, 32), QLine(57, 3, 3, 32)}, QColor(255, 0, 0), 3);
}

} // namespace

// Every lifeline ends here once its effect is on screen. The level's music starts again, onply
// hands the buttons back to the player and starts the thinking timer if it stopped, and any skip
// pressed meanwhile is dropped.
void GameScreen::markLifelineUsed(SkinPicture* picture) {
    drawCross(picture);
    stopMusicAndEffect();
    restartLevelMusic();
    onply();
    app().pause->clearSkip();
}

// The availability flag is cleared before the first delay, so a second press during the pauses
// finds the lifeline spent.
void GameScreen::l_gp1Click() {
    if (!l_gp1->live() || !session.fiftyAvailable) return;
    PauseService& pause = *app().pause;
    pause.clearSkip();
    offply();
    session.fiftyAvailable = false;
    stopMusicAndEffect();
    reloadIcon(l_gp1);
    p1flood(app().settings.Button);
    messages(HostGroup::FiftyFifty);
    app().sound->playsnd(QStringLiteral("x50.wav"), Channel::Effects);
    pause.delay(0.3);
    // removeTwoWrongAnswers marks slots off in session.answerEnabled. The loop empties the caption
    // of each slot marked off, so only the kept answers stay readable.
    removeTwoWrongAnswers(session, *app().random);
    for (int slot = 0; slot < 4; ++slot) {
        if (!session.answerEnabled[slot]) answerLabels()[slot]->clear();
    }
    pause.delay(1.5);
    markLifelineUsed(p_gp1);
}

void GameScreen::l_gp3Click() {
    if (!l_gp3->live() || !session.phoneAvailable) return;
    PauseService& pause = *app().pause;
    pause.clearSkip();
    offply();
    session.phoneAvailable = false;
    stopMusicAndEffect();
    reloadIcon(l_gp3);
    p3flood(app().settings.Button);
    app().sound->playsnd(QStringLiteral("zvon.wav"), Channel::Effects);
    pause.delay(1);
    // callFriend gets the captions as they stand on screen, so answers already removed by 50:50
    // reach it as empty strings.
    const FriendsAnswer answer = callFriend(session, shownAnswerTexts(), *app().random);
    play.stop();
    showHostText(answer.text);
    play.start(); // the friend's words get a fresh half minute
    markLifelineUsed(p_gp3);
}

void GameScreen::l_gp2Click() {
    if (!l_gp2->live() || !session.audienceAvailable) return;
    PauseService& pause = *app().pause;
    pause.clearSkip();
    offply();
    // hideAudienceChart clears this flag again. That happens from sbros, or from playprocess once
    // session.acceptAnswer says the chart must come down.
    session.audienceShown = true;
    session.audienceAvailable = false;
    stopMusicAndEffect();
    reloadIcon(l_gp2);
    p2flood(app().settings.Button);
    messages(HostGroup::AudienceVoting);
    app().sound->playsnd(QStringLiteral("zal.wav"), Channel::Effects);
    pause.delaysnd(7.1);
    loadAudienceChart();
    // When audienceVote gives no shares, the bars keep their loaded size and the percentage labels
    // stay empty.
    if (const auto shares = audienceVote(session, *app().random)) showVote(*shares);
    pause.delaysnd(1);
    messages(HostGroup::AudienceVoted);
    markLifelineUsed(p_gp2);
}

void GameScreen::loadAudienceChart() {
    fon_zal->loadIfExists(app().asset(QStringLiteral("zfon.bmp")));
    for (SkinPicture* bar : o_zal)
        bar->loadIfExists(app().asset(QStringLiteral("zbar.bmp")));
}

void GameScreen::showVote(const std::array<int, 4>& shares) {
    for (int slot = 0; slot < 4; ++slot) {
        const AudienceBar bar = audienceBar(shares[slot]);
        l_zal[slot]->setText(QString::fromStdString(bar.label));
        const QRect was = o_zal[slot]->geometry();
        // Only the vertical placement changes. x and width stay as laid out, while the top and
        // height from audienceBar are design pixels, scaled to the display.
        o_zal[slot]->setGeometry(was.x(), scaled(bar.top), was.width(), scaled(bar.height));
    }
}

// Clears session.audienceShown and gives the pictures back through releaseSkins with their bitmap
// names.
void GameScreen::hideAudienceChart() {
    session.audienceShown = false;
    releaseSkins({fon_zal}, QStringLiteral("zfon.bmp"));
    releaseSkins(QList<SkinPicture*>(o_zal.begin(), o_zal.end()), QStringLiteral("zbar.bmp"));
    for (QLabel* percentage : l_zal)
        percentage->clear();
}

// Unlike hideAudienceChart, this releases the pictures directly and leaves session.audienceShown
// as it is.
void GameScreen::emptyAudienceChart() {
    fon_zal->release();
    for (SkinPicture* bar : o_zal)
        bar->release();
    for (QLabel* percentage : l_zal)
        percentage->clear();
}

} // namespace kv
