// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game screen with a base of fifteen cycling questions, every skin and sound, the window
// started to the menu, and the moves of a player: open the game, start it, choose answers.
#include "../app/shell_fixture.h"

#include "data/question_base.h"
#include "game/game_screen.h"
#include "game_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace kv::test {

inline const std::vector<std::string> kSounds = {
    "in.wav",    "out.wav",   "klick.wav",     "exit.wav",      "begin.wav",    "yellow.wav",
    "true1.wav", "true2.wav", "true3.wav",     "true4.wav",     "false.wav",    "x50.wav",
    "zal.wav",   "zvon.wav",  "fonmusic1.wav", "fonmusic2.wav", "fonmusic3.wav"};

class GameScreenTest : public ShellTest {
protected:
    void SetUp() override {
        QuestionBase base;
        base.key = "Game test key";
        for (int level = 1; level <= 15; ++level) {
            QuestionRecord q = cyclingQuestions()[static_cast<std::size_t>(level - 1)];
            q.QuestionFontSize = 18;
            q.AnswerFontSize = 14;
            base.levels[static_cast<std::size_t>(level - 1)] = {q};
        }
        writeFile("data/game.vbf", QByteArray::fromStdString(writeQuestionBase(base)));
        ArchiveFiles skins = gameScreenSkins();
        skins.emplace_back("but1.bmp", skinBitmap(337, 50));
        writeArchive("data/Img.vah", skins);
        writeSoundArchive(kSounds);
        startToMenu();
        pause.duringEachPause = [this] {
            if (game().answerPanelA->isHidden()) banners << game().questionLabel->text();
        };
    }

    GameScreen& game() { return shell->game(); }

    // From the menu to the game screen, with `name` typed into the name box.
    void openGame(const QString& name) {
        menu().activate(); // the first activation reads the player files
        QTest::keyClick(&menu(), Qt::Key_Return);
        ASSERT_EQ(shell->host().current(), &game());
        game().nameBox->setEditText(name);
    }

    void startGame() {
        QTest::keyClick(&game(), Qt::Key_Return);
        played.clear();
        banners.clear();
    }
    // A new player with a password starts his first game.
    void startFirstGame(const QString& name, const QString& secret) {
        openGame(name);
        game().passwordBox->setText(secret);
        startGame();
    }

    // Clicks an answer, and once more when the host held the first click back.
    void choose(int slot) {
        SkinButton* answer = game().answerLabels()[slot];
        const int level = game().session.level;
        QTest::mouseClick(answer, Qt::LeftButton);
        if (answer->live() && game().session.level == level)
            QTest::mouseClick(answer, Qt::LeftButton);
    }
    int rightSlot() { return game().session.correctAnswer - kAnswerA; }
    int wrongSlot() { return (rightSlot() + 1) % 4; }

    // Answers right until `level`'s question is on screen.
    void climbTo(int level) {
        while (game().session.level < level)
            choose(rightSlot());
    }

    QString host() { return game().hostText->text(); }
    QStringList texts() { return answerTexts(game()); }
    std::vector<int> tags() {
        std::vector<int> result;
        for (SkinButton* answer : game().answerLabels())
            result.push_back(answer->tag());
        return result;
    }
    bool isIdle() {
        return texts() == QStringList{"", "", "", ""} && game().questionLabel->text().isEmpty() &&
               game().takeMoneyButton->tag() == 0 && game().fiftyFiftyButton->tag() == 0 &&
               game().nameBox->isEnabled();
    }

    QStringList& played = backend.played;
    QStringList banners;
};

} // namespace kv::test
