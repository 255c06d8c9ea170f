// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged members of the asset archives and oversized player files: the program starts and
// runs without what is broken (a blank picture, silence) and names each broken file on stderr.
#include "shell_fixture.h"

#include "game/game_screen.h"
#include "records/player_table.h"
#include "test_pictures.h"
#include "ui/qt_text.h"
#include "ui/sdl_sound_backend.h"

#include <QComboBox>
#include <QTest>

namespace kv::test {
namespace {

// The lines of `err` that name `file` and say it was not used.
bool namesBroken(const std::string& err, const std::string& file, const char* what) {
    return err.find("/" + file + ": " + what) != std::string::npos;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class HostileAssetTest : public ShellTest {
protected:
    HostileAssetTest() { writeBase("a.vbf"); }
    ~HostileAssetTest() override {
        // The channels and the screens go before the SDL back end they play on.
        shell.reset();
        sound.reset();
    }

    // Plays on the real SDL mixer (dummy driver), which decodes the wave files itself.
    void useRealSound() {
        sdl = std::make_unique<SdlSoundBackend>();
        sdl->openDevice();
        ASSERT_TRUE(sdl->hasOutputDevice());
        sound = std::make_unique<SoundChannels>(*sdl, app.assetFolder,
                                                [this] { return app.settings.Sound; });
        app.sound = sound.get();
    }

    std::unique_ptr<SdlSoundBackend> sdl;
};

TEST_F(HostileAssetTest, DamagedPicturesLeaveTheirControlsBlankAndAreNamed) {
    // The skins of the menu and the options screen and the logo come from damaged members; the
    // background still shows.
    const QByteArray skin = skinBitmap(337, 50);
    const QByteArray jpeg = flatJpeg(80, 60, Qt::blue);
    struct Member {
        const char* name;
        QByteArray bytes;
        const char* error; // nullptr: the picture shows
    };
    const Member members[] = {
        {"but1.bmp", skin.left(skin.size() / 3), "picture not shown: picture data cut short"},
        {"but2.bmp", patched(skin, 22, 5000), "picture not shown: picture data cut short"},
        {"but3.bmp", patched(patched(skin, 18, 0x7FFFFFFF), 22, 0x7FFFFFFF),
         "picture not shown: picture too large"},
        {"but4.bmp", QByteArray(), "picture not shown: not a BMP or JPEG picture"},
        {"logo.jpg", jpegDeclaring(jpeg, 20000, 20000), "picture not shown: picture too large"},
        {"fon.jpg", jpeg, nullptr},
    };
    ArchiveFiles files;
    for (const Member& m : members)
        files.emplace_back(m.name, m.bytes);
    writeArchive("data/Img.vah", files);

    testing::internal::CaptureStderr();
    ASSERT_TRUE(start());
    EXPECT_FALSE(menu().logo->hasImage());
    menu().endLogo();
    QTest::keyClick(&menu(), Qt::Key_P); // the options screen shows but2, but3 and but4
    QTest::keyClick(shell->host().current(), Qt::Key_Escape);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(dialogs.messages.isEmpty()) << "the archive itself is sound";
    for (const Member& m : members) {
        EXPECT_TRUE(QFile::exists(asset(m.name))) << m.name << " is unpacked";
        if (m.error)
            EXPECT_TRUE(namesBroken(err, m.name, m.error)) << m.name << "\n" << err;
        else
            EXPECT_EQ(err.find(std::string("/") + m.name), std::string::npos) << m.name;
    }
    EXPECT_EQ(occurrences(err, "/but1.bmp: "), 1u) << "five buttons, shown twice, one line";
    EXPECT_EQ(shell->host().current(), &menu());
    EXPECT_TRUE(menu().panel()->isVisibleTo(&shell->host()));
    const SkinPicture* blank = menu().playButton->picture();
    EXPECT_EQ(blank->image().size(), blank->size()) << "a blank button is filled as a whole";
    EXPECT_EQ(menu().background()->image().size(), QSize(80, 60)) << "the background";
}

TEST_F(HostileAssetTest, DamagedSoundsAreSilentAndNamedOnTheRealMixer) {
    // The three clicks are opened at start-up; the exit sound plays on the way out.
    useRealSound();
    const QByteArray wave = silentWave();
    constexpr qsizetype kFmtLength = 16, kDataLength = 40;
    struct Member {
        const char* name;
        QByteArray bytes;
        bool named; // the mixer refuses it
    };
    const Member members[] = {
        {"in.wav", wave.left(30), true},                              // cut inside its format
        {"out.wav", patched(wave, kFmtLength, 0x7FFFFFF0), true},     // a huge format chunk
        {"klick.wav", patched(wave, kDataLength, 0xFFFFFFF0), false}, // data of 4 GB declared
        {"exit.wav", QByteArray(), true},
        {"begin.wav", patched(wave, kDataLength, 20000), false}, // more data declared than held
    };
    ArchiveFiles files;
    for (const Member& m : members)
        files.emplace_back(m.name, m.bytes);
    writeArchive("data/Snd.vah", files);
    writePictureArchive();
    std::vector<int> endings;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(start());
    QObject::connect(shell.get(), &Shell::programEnded,
                     [&endings](int status) { endings.push_back(status); });
    menu().endLogo();
    app.sound->playSound("begin.wav", Channel::Effects);
    QTest::keyClick(&menu(), Qt::Key_Escape);
    const std::string err = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(app.soundsUnpacked);
    EXPECT_TRUE(dialogs.messages.isEmpty());
    for (const Member& m : members) {
        EXPECT_EQ(namesBroken(err, m.name, "sound not played: "), m.named) << m.name << "\n" << err;
    }
    EXPECT_EQ(endings, std::vector<int>{0}) << "the exit runs to its end";
}

// A player file for one game and `money` roubles; the password is written twice.
QByteArray playerFile(const QString& name, int money, const std::string& password) {
    PlayerRecord player;
    player.Name = *toCp1251(name);
    player.Password = password;
    player.Games = PlayerValueBias + 1;
    player.Money = PlayerValueBias + money;
    return QByteArray::fromStdString(encodePlayerFile(player));
}

TEST_F(HostileAssetTest, TenMegabytePlayerFilesNeitherStopNorSlowTheGame) {
    // Ten megabytes of noise is no account; ten megabytes of password still are one, and a
    // game books on it without losing the password.
    writePictureArchive();
    writeFile("players/Шум.ply", QByteArray(10 << 20, '\x07'));
    const std::string password(5 << 20, 'x');
    writeFile("players/Иван.ply", playerFile("Иван", 700, password));
    startToMenu();
    testing::internal::CaptureStderr();
    menu().activate();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(app.players->names(), std::vector<std::string>{*toCp1251("Иван")});
    EXPECT_NE(err.find("/players/Шум.ply: not a readable player file, left out\n"),
              std::string::npos)
        << err;

    QTest::keyClick(&menu(), Qt::Key_Return);
    GameScreen& game = shell->game();
    ASSERT_EQ(shell->host().current(), &game);
    game.nameBox->setEditText("Иван");
    QTest::keyClick(&game, Qt::Key_Return);
    QTest::keyClick(&game, Qt::Key_F2); // takes the nothing won at the first question
    const PlayerRecord ivan = account("Иван");
    EXPECT_EQ(ivan.Games - PlayerValueBias, 2);
    EXPECT_EQ(ivan.Money - PlayerValueBias, 700);
    EXPECT_TRUE(ivan.Password == password);
}

} // namespace
} // namespace kv::test
