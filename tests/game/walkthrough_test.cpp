// SPDX-License-Identifier: GPL-3.0-or-later
// The rules walkthrough played through the real game screen from the about screen's button,
// in virtual time: what the host says, what lights up, what sounds, how long it pauses, and
// that the screen is left ready for a game.
#include "../app/shell_fixture.h"

#include "about/about_screen.h"
#include "app/termination_signals.h"
#include "game/game_screen.h"
#include "pause_recorder.h"
#include "ui/colour_value.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QTest>

#include <csignal>

namespace kv::test {
namespace {

// Named so kTexts can list it; the host shows it in the middle of step 10 rather than as a step of
// its own.
const QString kFriendsAnswer =
    QStringLiteral("Ответ в телефоне:\n\"Ээээээ?.... Ну, наверно ответ Колумб?..\"");

// What the host says, in order, one text per step from step 2 on (the phone's answer comes
// within step 10).
const QStringList kTexts = {
    "Сейчас перед вами открылся интерфейс игры!",
    "Главная цель в этой игре - ответить на 15 вопросов.",
    "При ответе на каждый из них, вы получаете большую сумму, чем в предыдущем.",
    "В игре имеются также две несгораемые суммы, которые не пропадают при неправильном ответе "
    "на вопрос, это ...",
    "1.000 рублей ...",
    "и 32.000 рублей.",
    "Если вы затрудняетесь в ответе на вопрос, то можете взять одну из трёх подсказок ...",
    "50:50 - убирает два неверных варианта ответа",
    "Звонок другу - виртуальный звонок виртуальному другу",
    kFriendsAnswer,
    "Помощь зала - зал голосует за варианты ответов",
    "Если вы неуверены в ответе и не хотите рисковать, то можете забрать выигранные деньги.",
    "Ну, вот пожалуй и все правила!",
};

// The pauses of the script, step by step.
std::vector<double> expectedPauses(bool soundOn) {
    // Built in script order, so index i is the i-th pause: with sound on that gives 74 entries (16
    // for steps 2 to 4, 4 for steps 5 to 8, 13 for step 9, 15 for step 10, 13 for step 11, 12 for
    // step 12, 1 for step 13), and 73 without it.
    std::vector<double> all;
    const auto add = [&all](std::vector<double> some) {
        all.insert(all.end(), some.begin(), some.end());
    };
    const auto times = [](int n, double seconds) { return std::vector<double>(n, seconds); };
    // Each blink is an on half and an off half of 0.5 s each, so blinks(4) adds eight entries
    // worth 4 s.
    const auto blinks = [&times](int n) { return times(2 * n, 0.5); };
    add({4});           // 2: the screen
    add(times(7, 0.7)); // 3: the ladder's lower half
    add(times(8, 0.7)); // 4: its upper half
    add({7});           // 5: the safe levels ...
    add({3});           // 6: 1.000
    add({3});           // 7: 32.000
    add({7});           // 8: the lifelines
    add(blinks(2));     // 9: 50:50
    // The 0.3 s pause for the 50:50 sound; B and C are still shown during it and go only
    // afterwards, as the lifeline test checks.
    add({0.3});
    add(blinks(4));
    add(blinks(4)); // 10: the phone
    // A 1 s pause inside the phone step, between its two runs of blinks.
    add({1});
    add(blinks(3));
    add(blinks(4)); // 11: the audience, waiting for its sound only while sound is on
    // The only entry that depends on sound; dropping it takes the total from 72.9 s to 65.8 s,
    // counting the one-second timer.
    if (soundOn) add({7.1});
    add(blinks(2));
    add(blinks(6)); // 12: taking the money
    add({4});       // 13: the end
    return all;
}

// Scans every pixel for an exact (255, 0, 0); any such pixel on a lifeline icon counts as its
// cross, and an empty image gives false.
bool hasPureRed(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(255, 0, 0)) return true;
        }
    }
    return false;
}

// Drives the real shell from its menu. Because the script runs to its end within one call, the
// tests look at the screen from pause.duringEachPause and pause.at, which run inside the pauses.
class WalkthroughTest : public ShellTest {
protected:
    void SetUp() override {
        writeBase("a.vbf");
        ArchiveFiles skins = gameScreenSkins();
        skins.emplace_back("but1.bmp", skinBitmap(337, 50));
        skins.emplace_back("but2.bmp", skinBitmap(200, 50));
        writeArchive("data/Img.vah", skins);
        // The sounds the script asks for: the three lifeline effects and fonmusic1.wav, the tune
        // that is held while each effect plays.
        writeSoundArchive({"in.wav", "out.wav", "klick.wav", "begin.wav", "x50.wav", "zal.wav",
                           "zvon.wav", "fonmusic1.wav"});
        startToMenu();
        menu().activate(); // the first activation reads the player files
    }

    GameScreen& game() { return shell->game(); }
    AboutScreen& about() { return shell->about(); }
    ScreenFrame* current() { return shell->host().current(); }

    // From the menu through "О игре" to "Правила": the screen is prepared, the script waits.
    void openWalkthrough() {
        // F1 on the menu opens the about screen; its rules button then hands over to the game
        // screen, which arms the walkthrough timer but runs nothing yet.
        QTest::keyClick(&menu(), Qt::Key_F1);
        ASSERT_EQ(current(), &about());
        about().rulesButton->click();
        ASSERT_EQ(current(), &game());
    }
    // The whole script, as the one-second timer starts it.
    void runWalkthrough() {
        openWalkthrough();
        ASSERT_TRUE(game().walkthroughTimer.isActive());
        // Calls the timer's slot directly instead of waiting out the second; when it returns, the
        // whole script with all its pauses has run.
        game().runWalkthrough();
    }

    QString host() { return game().hostText->text(); }
    QStringList answers() { return answerTexts(game()); }
    // The ladder rows whose background is lit.
    std::vector<int> litRows() {
        std::vector<int> rows;
        // Rows are 1-based up to kLevels. A row counts as lit when its level label fills its
        // background, and its amount label must agree.
        for (int level = 1; level <= GameScreen::kLevels; ++level) {
            if (game().ladderLevels[level]->autoFillBackground()) rows.push_back(level);
            EXPECT_EQ(game().ladderLevels[level]->autoFillBackground(),
                      game().ladderAmounts[level]->autoFillBackground())
                << "both labels of row " << level << " look alike";
        }
        return rows;
    }
    QList<SkinButton*> allButtons() {
        GameScreen& g = game();
        // The four answer labels, the three lifelines, back, take-money and start: the set that
        // must stay dead (tag 0) while the script runs.
        return {g.answerLabelA,     g.answerLabelB,   g.answerLabelC, g.answerLabelD,
                g.fiftyFiftyButton, g.audienceButton, g.phoneButton,  g.backButton,
                g.takeMoneyButton,  g.startButton};
    }
    QList<QWidget*> signInControls() {
        // The sign-in controls, which the script hides and shows again at its end.
        return {game().nameBox, game().passwordBox, game().passwordCaption, game().nameCaption};
    }
    // Music and effects requests: "open Music fonmusic1.wav", "pause Music", ...
    QStringList musicAndEffects() {
        QStringList lines;
        // Close requests are dropped, so the list shows only the order of opening, playing,
        // pausing and resuming.
        for (const QString& call : backend.calls) {
            if ((call.contains("Music") || call.contains("Effects")) && !call.startsWith("close"))
                lines << call;
        }
        return lines;
    }
};

TEST_F(WalkthroughTest, TheAboutScreenPreparesTheGameScreenAndTheScriptStartsASecondLater) {
    // The reset's look without the sign-in check: every button dead, the sign-in hidden, the
    // host's last words kept until the script speaks.
    QTest::keyClick(&menu(), Qt::Key_Return);
    // A typed name makes the host speak and makes start live (tag 1); Escape then leaves the game
    // screen with that state behind, so the script's reset has something to undo.
    game().nameBox->setEditText("Ivan");
    const QString prompt = host();
    ASSERT_FALSE(prompt.isEmpty());
    ASSERT_EQ(game().startButton->tag(), 1);
    QTest::keyClick(&game(), Qt::Key_Escape);
    // The Escape click is finished and forgotten, so the next check sees only the rules button's
    // click.
    backend.finish(Channel::ClickIn);
    backend.played.clear();

    openWalkthrough();
    EXPECT_EQ(backend.played, QStringList({"ClickIn in.wav"}));
    EXPECT_FALSE(about().paintEnabled) << "the about screen was hidden";
    EXPECT_EQ(about().okButton->tag(), 0);
    EXPECT_EQ(host(), prompt);
    for (SkinButton* button : allButtons())
        EXPECT_EQ(button->tag(), 0) << button->objectName().toStdString();
    for (QWidget* control : signInControls())
        EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
    EXPECT_TRUE(game().nameBox->isEnabled());
    EXPECT_TRUE(game().panel()->isVisibleTo(&game()));
    EXPECT_TRUE(game().paintEnabled);
    // The game screen cannot be closed while the script is pending; its end sets canClose again.
    EXPECT_FALSE(game().canClose);
    EXPECT_FALSE(game().thinkingTimer.isActive());
    EXPECT_TRUE(game().fiftyFiftyPicture->hasImage());
    EXPECT_EQ(game().walkthroughTimer.interval(), 1000);
    EXPECT_TRUE(game().walkthroughTimer.isActive());
    EXPECT_TRUE(pause.pauses.empty()) << "nothing has run yet";

    // Invoked by hand once; the timer must be stopped by then, or it would start the script a
    // second time.
    game().runWalkthrough();
    EXPECT_FALSE(game().walkthroughTimer.isActive()) << "the script runs once";
    EXPECT_EQ(current(), &about());
}

TEST_F(WalkthroughTest, TheHostExplainsTheGameInOrderAndTheAboutScreenReturns) {
    QStringList said;
    QStringList questionsShown;
    // Runs at every pause. The host's text is recorded only when it changes, so a text held over
    // several pauses counts once and kTexts lists each utterance exactly once.
    pause.duringEachPause = [&] {
        if (said.isEmpty() || said.last() != host()) said << host();
        questionsShown << game().questionLabel->text();
    };
    runWalkthrough();
    EXPECT_EQ(said, kTexts);
    // The sample question is already on screen at the first pause and is never replaced.
    EXPECT_EQ(questionsShown.front(), "Кто открыл Америку?");
    questionsShown.removeDuplicates();
    EXPECT_EQ(questionsShown.size(), 1) << "one question";

    // The end: the about screen in the game screen's place, the sign-in back for a game.
    EXPECT_EQ(current(), &about());
    EXPECT_TRUE(about().paintEnabled);
    EXPECT_TRUE(about().panel()->isVisibleTo(&about()));
    EXPECT_EQ(about().okButton->tag(), 1);
    EXPECT_FALSE(game().paintEnabled);
    EXPECT_FALSE(game().panel()->isVisibleTo(&game()));
    EXPECT_TRUE(game().canClose);
    EXPECT_FALSE(app.pause->gameRunning());
    // Unlike at the start, where the old prompt was kept, the host's text is now cleared.
    EXPECT_TRUE(host().isEmpty());
    for (QWidget* control : signInControls())
        EXPECT_FALSE(control->isHidden()) << control->objectName().toStdString();
    EXPECT_TRUE(litRows().empty());
}

TEST_F(WalkthroughTest, ThePausesFollowTheScriptsSteps) {
    // About 73 seconds from the button with sound on (one second before the script, then the
    // pauses back to back); with sound off only the wait for the audience's sound goes.
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        app.settings.Sound = soundOn;
        openWalkthrough();
        const PauseRecorder script(pause);
        game().runWalkthrough();
        EXPECT_EQ(script.lengths(), expectedPauses(soundOn));
        double end = 0;
        for (const PauseRecorder::Entry& each : script.entries()) {
            // Each pause must begin exactly where the previous one ended (at + seconds), so the
            // script adds no virtual time of its own between pauses.
            EXPECT_NEAR(each.at, end, 1e-9) << "no time passes between the pauses";
            EXPECT_FALSE(each.endedEarly);
            end = each.at + each.seconds;
        }
        // With sound on the pauses add up to 71.9 s (4 + 4.9 + 5.6 + 20 + 6.3 + 8 + 13.1 + 6 + 4),
        // and the one-second timer makes 72.9; without sound the 7.1 s wait goes, giving 65.8.
        EXPECT_NEAR(game().walkthroughTimer.interval() / 1000.0 + end, soundOn ? 72.9 : 65.8, 1e-9);
        // Escape leaves the about screen for the menu, where the next pass opens the walkthrough
        // again.
        QTest::keyClick(&about(), Qt::Key_Escape);
    }
}

TEST_F(WalkthroughTest, TheMusicHoldsWhileEachLifelineSounds) {
    runWalkthrough();
    // One pause and resume pair per lifeline; after the last effect "resume Music" still comes
    // before "stop Music", so the tune is never left paused at the end.
    EXPECT_EQ(musicAndEffects(),
              QStringList({"open Music fonmusic1.wav", "play Music", "pause Music",
                           "open Effects x50.wav", "play Effects", "resume Music", "pause Music",
                           "open Effects zvon.wav", "play Effects", "resume Music", "pause Music",
                           "open Effects zal.wav", "play Effects", "resume Music", "stop Music",
                           "stop Effects"}));
}

TEST_F(WalkthroughTest, WithoutSoundOrWithoutTheTuneNothingIsHeldOrResumed) {
    struct Case {
        const char* name;
        bool soundOn;
        bool tune;
        QStringList expected;
    };
    const Case cases[] = {
        {"sound off", false, true, {}},
        {"tune missing",
         true,
         false,
         {"open Effects x50.wav", "play Effects", "open Effects zvon.wav", "play Effects",
          "open Effects zal.wav", "play Effects", "stop Effects"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.settings.Sound = c.soundOn;
        // With the unpacked tune removed, the effects still play but every Music request, the open
        // included, disappears.
        if (!c.tune) QFile::remove(asset("fonmusic1.wav"));
        // Cleared for each case, so each expectation covers that case's walkthrough alone.
        backend.calls.clear();
        runWalkthrough();
        EXPECT_EQ(musicAndEffects(), c.expected);
        QTest::keyClick(&about(), Qt::Key_Escape);
    }
}

TEST_F(WalkthroughTest, TheLadderRunsUpThenTheSafeLevelsLightAlone) {
    std::vector<std::vector<int>> lit;
    pause.duringEachPause = [&] { lit.push_back(litRows()); };
    runWalkthrough();
    // One entry per pause, so lit[i] is the i-th pause of expectedPauses(true): index 0 is step 2,
    // 1 to 7 are step 3, 8 to 15 step 4, and 16 to 18 steps 5 to 7.
    ASSERT_EQ(lit.size(), expectedPauses(true).size());
    EXPECT_TRUE(lit[0].empty()) << "the ladder rests while the screen is introduced";
    for (int level = 1; level <= 15; ++level)
        EXPECT_EQ(lit[level], std::vector<int>{level}) << "pause " << level;
    EXPECT_TRUE(lit[16].empty()) << "the top row turns transparent again";
    // Pauses 17 and 18, steps 6 and 7, each light one row alone: 5, then 10.
    EXPECT_EQ(lit[17], std::vector<int>{5});
    EXPECT_EQ(lit[18], std::vector<int>{10});
    for (std::size_t i = 19; i < lit.size(); ++i)
        EXPECT_TRUE(lit[i].empty()) << "pause " << i;
}

TEST_F(WalkthroughTest, TheLifelinesAreShownOnTheSampleWithoutTouchingTheGame) {
    // 50:50 empties B and C and puts them back within its step; the game's flags stay; the
    // buttons blink in the entered colour and rest in the button colour; no red cross ever.
    GameSession& session = game().session;
    // A game-like state is put into the session before the script, so any change the walkthrough
    // made to it would show against the copy in `before`.
    session.fiftyAvailable = true;
    session.phoneAvailable = false;
    session.audienceAvailable = true;
    session.answerEnabled = {true, false, true, true};
    session.level = 7;
    session.correctAnswer = kAnswerC;
    const GameSession before = session;
    app.settings.Button = 16711680; // blue, so that the resting look shows

    const QStringList sample = {"Колумб", "Людовик XVI", "Индейцы", "Её ещё не открыли"};
    std::vector<QStringList> shown;
    std::vector<QColor> fiftyBody, moneyBody;
    std::vector<QStringList> votes;
    std::vector<std::vector<int>> barHeights;
    bool cross = false;
    // At every pause this records the answer texts, one pixel of the 50:50 picture and one of
    // take-money, the audience shares and the bar heights; `cross` latches once any lifeline icon
    // holds pure red.
    pause.duringEachPause = [&] {
        shown.push_back(answers());
        fiftyBody.push_back(game().fiftyFiftyPicture->image().pixelColor(30, 10));
        moneyBody.push_back(game().takeMoneyButton->picture()->image().pixelColor(10, 20));
        QStringList percentages;
        std::vector<int> heights;
        for (int slot = 0; slot < 4; ++slot) {
            percentages << game().audienceShares[slot]->text();
            heights.push_back(game().audienceBars[slot]->height());
        }
        votes.push_back(percentages);
        barHeights.push_back(heights);
        for (SkinPicture* icon :
             {game().fiftyFiftyPicture, game().audiencePicture, game().phonePicture})
            cross = cross || hasPureRed(icon->image());
    };
    runWalkthrough();

    const QColor entered = colourFromValue(app.settings.ButtonEnter);
    const QColor resting = colourFromValue(app.settings.Button);
    // Pauses of step 9: 20 .. 23 two blinks, 24 the sound, 25 .. 32 four blinks.
    constexpr std::size_t kStep9 = 20;
    // Index 19 is the last pause of step 8.
    EXPECT_EQ(shown[kStep9 - 1], sample) << "the sample question stands before step 9";
    // Blinks go entered, then resting: pause 20 shows the 50:50 picture in ButtonEnter's colour
    // and pause 21 in Button's, blue here.
    EXPECT_EQ(fiftyBody[kStep9], entered);
    EXPECT_EQ(fiftyBody[kStep9 + 1], resting);
    EXPECT_EQ(shown[kStep9 + 4], sample) << "B and C go after the sound";
    // Pauses 25 to 32, the four blinks after the 50:50 sound, show only A and D.
    for (std::size_t i = kStep9 + 5; i <= kStep9 + 12; ++i)
        EXPECT_EQ(shown[i], QStringList({"Колумб", "", "", "Её ещё не открыли"})) << i;
    // Index 33 is the first pause of step 10.
    EXPECT_EQ(shown[kStep9 + 13], sample) << "both back when step 10 begins";
    EXPECT_EQ(shown.back(), sample);

    // Step 11: the vote stands during the last two blinks, then goes.
    const std::size_t lastBlinks = shown.size() - 1 - 12 - 4;
    EXPECT_EQ(votes[lastBlinks], QStringList({"60%", "21%", "9%", "10%"}));
    // The expected heights are 1.5 pixels per percent, rounded down: 60 gives 90, 21 gives 31, 9
    // gives 13 and 10 gives 15.
    EXPECT_EQ(barHeights[lastBlinks], std::vector<int>({90, 31, 13, 15}));
    EXPECT_EQ(votes[lastBlinks - 1], QStringList({"", "", "", ""})) << "not before its sound";
    EXPECT_EQ(votes[lastBlinks + 4], QStringList({"", "", "", ""}));
    for (int slot = 0; slot < 4; ++slot) {
        // Whatever its height, each bar ends on the same base line: its last row is 356, so
        // bottom() + 1 is 357.
        EXPECT_EQ(game().audienceBars[slot]->geometry().bottom() + 1, 357) << "on the base line";
        EXPECT_FALSE(game().audienceBars[slot]->hasImage());
    }
    EXPECT_FALSE(game().audienceChart->hasImage());
    // Step 12: six blinks of the take-money button.
    for (std::size_t i = shown.size() - 13; i < shown.size() - 1; ++i)
        EXPECT_EQ(moneyBody[i], (i - (shown.size() - 13)) % 2 == 0 ? entered : resting) << i;

    EXPECT_FALSE(cross) << "no lifeline is crossed out during the walkthrough";
    // Every field set before the script must come back unchanged and audienceShown must stay
    // false, so a game started later finds no lifeline used.
    EXPECT_EQ(session.answerEnabled, before.answerEnabled);
    EXPECT_EQ(session.fiftyAvailable, before.fiftyAvailable);
    EXPECT_EQ(session.phoneAvailable, before.phoneAvailable);
    EXPECT_EQ(session.audienceAvailable, before.audienceAvailable);
    EXPECT_EQ(session.level, before.level);
    EXPECT_EQ(session.correctAnswer, before.correctAnswer);
    EXPECT_FALSE(session.audienceShown);
}

TEST_F(WalkthroughTest, AGameStartsAfterTheWalkthroughWithCleanLifelines) {
    runWalkthrough();
    // Escape closes the about screen, and Enter on the menu opens the game screen as for a real
    // game.
    QTest::keyClick(&about(), Qt::Key_Escape);
    QTest::keyClick(&menu(), Qt::Key_Return);
    ASSERT_EQ(current(), &game());
    for (QWidget* control : QList<QWidget*>{game().nameBox, game().nameCaption})
        EXPECT_TRUE(control->isVisibleTo(&game())) << control->objectName().toStdString();
    game().nameBox->setEditText("Ivan");
    // Start is live once a name is typed, so the walkthrough left the sign-in usable.
    ASSERT_EQ(game().startButton->tag(), 1);
    QTest::keyClick(&game(), Qt::Key_Return);
    EXPECT_EQ(game().session.level, 1);
    EXPECT_EQ(game().questionLabel->text(), "Q");
    EXPECT_EQ(game().answerLabelA->tag(), 1) << "the question waits for an answer";
    EXPECT_EQ(game().fiftyFiftyButton->tag(), 1);
    // None of the three icons carries a red cross, so no lifeline is shown as used.
    for (SkinPicture* icon :
         {game().fiftyFiftyPicture, game().audiencePicture, game().phonePicture})
        EXPECT_FALSE(hasPureRed(icon->image()));
}

TEST_F(WalkthroughTest, EachSpaceEndsOnePauseAndNothingElseReacts) {
    // Space during step 3 runs the highlight up the ladder press by press; Enter, Escape, the
    // function keys, letters and clicks on the buttons change nothing.
    constexpr int kStep3First = 2, kStep3Last = 8;
    // pause.at counts from 1: pauses 2 to 8 are the seven of step 3, and a Space pressed inside
    // each ends it early.
    for (int n = kStep3First; n <= kStep3Last; ++n)
        pause.at(n, [this] { QTest::keyClick(&game(), Qt::Key_Space); });
    std::vector<std::vector<int>> lit;
    pause.duringEachPause = [&] { lit.push_back(litRows()); };
    QString saidBefore;
    // Pause 20 is the last of step 8; every other key and every button click during it must leave
    // the host's text as it was.
    pause.at(20, [&] {
        saidBefore = host();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_F1, Qt::Key_F2,
                            Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_A, Qt::Key_1})
            QTest::keyClick(&game(), key);
        for (SkinButton* button : allButtons())
            QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(host(), saidBefore);
    });
    // The name box's text is kept to show that the script leaves it alone.
    const QString name = game().nameBox->currentText();
    openWalkthrough();
    const PauseRecorder script(pause);
    game().runWalkthrough();

    const std::vector<PauseRecorder::Entry> pauses = script.entries();
    // Skipping must not change the sequence: if Space set off anything else, the pause lengths
    // would differ.
    ASSERT_EQ(script.lengths(), expectedPauses(true)) << "no other sequence ran";
    for (int n = 1; n <= static_cast<int>(pauses.size()); ++n) {
        const bool skipped = n >= kStep3First && n <= kStep3Last;
        EXPECT_EQ(pauses[n - 1].endedEarly, skipped) << "pause " << n;
    }
    for (int row = 1; row <= 7; ++row)
        EXPECT_EQ(lit[row], std::vector<int>{row}) << "each press lights the next row";
    // Index 8 is the first pause of step 4; it begins at 4 s because step 2 took its full 4 s and
    // the seven skipped pauses took none.
    EXPECT_NEAR(pauses[kStep3Last].at, 4, 1e-9) << "step 3 took no time after step 2's 4 s";
    EXPECT_EQ(game().nameBox->currentText(), name);
    EXPECT_EQ(game().session.level, 0) << "no game started";
    EXPECT_EQ(current(), &about());
}

TEST_F(WalkthroughTest, ATerminationSignalEndsTheProgramAndTheScriptStopsThere) {
    // The exit's clean-up ends every pause at once; the script must not run on through its
    // remaining steps after the sounds and the assets are gone.
    TerminationSignals signalWatch;
    std::optional<int> endedWith;
    // Relays the signal to endProgram(1); programEnded stores the status, so the loop below knows
    // when the exit has run.
    QObject::connect(&signalWatch, &TerminationSignals::received, shell.get(),
                     [this] { shell->endProgram(1); });
    QObject::connect(shell.get(), &Shell::programEnded, [&](int status) { endedWith = status; });
    constexpr int kAtPause = 20;
    QString said;
    qsizetype callsAtTheEnd = 0;
    // Inside pause 20, SIGTERM is raised, then events are processed in 20 ms slices for up to 30 s
    // until the exit has run. The backend's call count at that moment is the baseline that nothing
    // may exceed afterwards.
    pause.at(kAtPause, [&] {
        said = host();
        std::raise(SIGTERM);
        const QDeadlineTimer deadline(30000);
        while (!endedWith && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        callsAtTheEnd = backend.calls.size();
    });
    runWalkthrough();

    ASSERT_EQ(endedWith, 1);
    // Pause 20 is the last one recorded, and the exit's clean-up ended it early.
    EXPECT_EQ(pause.pauses.size(), std::size_t{kAtPause}) << "no pause after the signal";
    EXPECT_TRUE(pause.pauses.back().endedEarly);
    EXPECT_EQ(host(), said) << "the host says nothing more";
    EXPECT_EQ(backend.calls.size(), callsAtTheEnd) << "no sound is asked for after the exit";
    EXPECT_TRUE(backend.calls.endsWith("close Music"));
    // The exit removes the unpacked asset folder, which is why the script must not go on asking
    // for sounds.
    EXPECT_FALSE(QDir(app.assetFolder).exists());
    EXPECT_EQ(current(), &game()) << "the about screen is not shown again";
    EXPECT_FALSE(about().paintEnabled);
}

} // namespace
} // namespace kv::test
