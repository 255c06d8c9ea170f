// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up: question bases, the settings file, the asset archives, the scale correction
// and full-screen mode.
#include "shell_fixture.h"

#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QLabel>

#include <filesystem>

namespace kv::test {
namespace {

// Suffix shared by the start-up messages below. Messages are compared as whole strings, so any
// change in the program's wording must be matched here exactly.
const QString kReinstall =
    QStringLiteral("Повторная установка приложения может исправить эту проблему.");
const QString kNoBases =
    QStringLiteral(
        "Не найдено ни одного файла базы вопросов! Без них запуск программы не возможен! ") +
    kReinstall;
const QString kNoPictures =
    QStringLiteral(
        "Не найден файл графики \\data\\Img.vah! Без него программа может работать некорректно! ") +
    kReinstall;
// Expected both when the extra-picture archive cannot be read and when its number file cannot be
// read or parsed.
const QString kExtraPicturesError =
    QStringLiteral("Ошибка чтения файлов дополнительной графики! ") + kReinstall;

const QString kSoundUnpackError = QStringLiteral("Ошибка распаковки звука! ") + kReinstall;
// Expected when the data folder exists but cannot be opened. This one message replaces the
// missing-bases and missing-pictures messages and ends the start.
const QString kUnreadableData =
    QStringLiteral("Не удаётся прочитать папку data! Без неё запуск программы не возможен! ") +
    kReinstall;

// Names only the base's file name with its case kept, for example "C.vbf", and never its folder.
QString damaged(const QString& file) {
    return QStringLiteral("Ошибка чтения файла базы данных вопросов (") + file +
           QStringLiteral(")- файл поврежден или имеет неизвестный формат! ") + kReinstall;
}

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison against the expected bytes.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using StartupTest = ShellTest;

TEST_F(StartupTest, WithoutBasesTheProgramEndsAfterWritingTheDefaultSettings) {
    // No data folder: the message, no screen; option.ini is still written first.
    EXPECT_FALSE(start());
    // Both messages come, bases first, so the picture archive is still checked after no base is
    // found.
    EXPECT_EQ(dialogs.messages, QStringList({kNoBases, kNoPictures}));
    // The defaults are written before the start gives up. They are exact bytes with CRLF line
    // ends, and the sections come in the order Screen, Colors, Sound, Game.
    EXPECT_EQ(readAll(programPath("option.ini")),
              "[Screen]\r\nFullScreen=0\r\nWidth=800\r\nHeight=600\r\nBits=16\r\n[Colors]\r\n"
              "TextAll=16777215\r\nTextEnter=16777215\r\nText=1297659\r\nButton=0\r\n"
              "ButtonEnter=1297659\r\nButtonActivate=1036175\r\nTextActivate=1297659\r\n"
              "[Sound]\r\nSound=1\r\n[Game]\r\nFontSize=0\r\nAutoScale=1\r\nScale=100\r\n");
    // A failed start neither arms the logo timer nor shows the logo.
    EXPECT_FALSE(menu().start.isActive());
    EXPECT_FALSE(menu().logo->isVisible());
}

TEST_F(StartupTest, EachDamagedBaseIsNamedInItsOwnMessageAndTheProgramEnds) {
    // Both this text and the empty C.vbf count as damaged, while the valid b.vbf between them is
    // not named. The two messages come in the order a, then C.
    writeFile("data/a.vbf", " 3 abc 1 x");
    writeBase("b.vbf");
    writeFile("data/C.vbf", "");
    writePictureArchive();
    EXPECT_FALSE(start());
    EXPECT_EQ(dialogs.messages, QStringList({damaged("a.vbf"), damaged("C.vbf")}));
    // A failed base check ends the start before any display mode is requested.
    EXPECT_TRUE(display.requests.isEmpty());
}

TEST_F(StartupTest, CountsTheQuestionsOfEveryBaseAndShowsTheLogo) {
    writeBase("a.vbf", 1);
    writeBase("B.vbf", 2);
    writePictureArchive();
    ASSERT_TRUE(start());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(menu().Label3->text(), QStringLiteral("Сейчас в базе 45 вопросов."));
    const std::filesystem::path data = programPath("data").toStdString();
    // Each base is passed on by its full path below data, in the order a.vbf, then B.vbf.
    EXPECT_EQ(app.updates, (std::vector<BaseFile>{{data / "a.vbf"}, {data / "B.vbf"}}));
    EXPECT_TRUE(QFile::exists(asset("but1.bmp")));
    EXPECT_TRUE(menu().start.isActive());
    // The logo stays for 3000 ms unless endLogo runs sooner, and the menu panel stays hidden until
    // then.
    EXPECT_EQ(menu().start.interval(), 3000);
    EXPECT_FALSE(menu().panel()->isVisibleTo(&shell->host()));

    // endLogo stops the timer, drops the logo image and shows the menu panel.
    menu().endLogo();
    EXPECT_FALSE(menu().start.isActive());
    EXPECT_FALSE(menu().logo->hasImage());
    EXPECT_TRUE(menu().panel()->isVisibleTo(&shell->host()));
    EXPECT_EQ(menu().l_mb1->tag(), 1);
}

// Only a base is written, so the picture archive is missing. Its message appears, yet start still
// returns true.
TEST_F(StartupTest, MissingPicturesAreReportedButTheProgramRuns) {
    writeBase("a.vbf");
    ASSERT_TRUE(start());
    EXPECT_EQ(dialogs.messages, QStringList({kNoPictures}));
}

TEST_F(StartupTest, WhatFailedInAnArchiveIsNamedOnStderr) {
    // The message boxes only say that something is wrong; stderr says what.
    writeBase("a.vbf");
    // A valid bitmap first and a four-byte but2.bmp last, so the archive's final byte lies in
    // but2.bmp's data.
    writeArchive("data/Img.vah", {{"but1.bmp", skinBitmap(337, 50)}, {"but2.bmp", "body"}});
    QFile archive(programPath("data/Img.vah"));
    ASSERT_TRUE(archive.open(QIODevice::ReadWrite));
    archive.seek(archive.size() - 1);
    // Overwriting that byte breaks only but2.bmp's CRC, and but1.bmp still unpacks.
    archive.write("X"); // the last byte of but2.bmp's data
    archive.close();
    testing::internal::CaptureStderr();
    ASSERT_TRUE(start());
    const std::string err = testing::internal::GetCapturedStderr();
    // The cause is written as "archive path: member: reason", which the message boxes never show.
    EXPECT_NE(err.find("data/Img.vah: but2.bmp: bad CRC\n"), std::string::npos) << err;
    // An archive from which some pictures did unpack raises no message box.
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "one picture was unpacked";
    EXPECT_TRUE(QFile::exists(asset("but1.bmp")));
}

// One row: whether the sound archive is written, the Sound= value put into option.ini, and whether
// the backend reports a device. Then come the expected unpacking and the Sound setting after
// start.
struct SoundCase {
    const char* name;
    bool archive;
    const char* soundSetting;
    bool device;
    bool unpacked;
    bool soundAfter;
};

class StartupSoundTest : public ShellTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(StartupSoundTest, SoundsAreUnpackedOnlyWhenSoundIsOnAndADeviceWorks) {
    // A missing sound archive turns sound off for the run; sound off or no device leaves the
    // setting alone and unpacks nothing. The file is not changed either way.
    const SoundCase& c = GetParam();
    writeBase("a.vbf");
    writePictureArchive();
    if (c.archive) writeSoundArchive({"in.wav", "out.wav", "klick.wav"});
    // The same bytes are compared after start, so the file is never rewritten, even when Sound is
    // turned off for the run.
    const QByteArray settings = QByteArray("[Sound]\r\nSound=") + c.soundSetting + "\r\n";
    writeFile("option.ini", settings);
    backend.device = c.device;
    ASSERT_TRUE(start());
    EXPECT_EQ(app.soundsUnpacked, c.unpacked);
    EXPECT_EQ(QFile::exists(asset("in.wav")), c.unpacked);
    EXPECT_EQ(app.settings.Sound, c.soundAfter);
    // Three open calls, matching the three written sounds, are expected only when sounds were
    // unpacked.
    EXPECT_EQ(backend.calls.filter("open").size(), c.unpacked ? 3 : 0);
    EXPECT_EQ(readAll(programPath("option.ini")), settings);
}

// Only "noArchive" changes Sound, turning it off. "off" stays off, and "noDevice" keeps it on
// without unpacking anything.
INSTANTIATE_TEST_SUITE_P(Cases, StartupSoundTest,
                         ::testing::Values(SoundCase{"on", true, "1", true, true, true},
                                           SoundCase{"off", true, "0", true, false, false},
                                           SoundCase{"noDevice", true, "1", false, false, true},
                                           SoundCase{"noArchive", false, "1", true, false, false}),
                         [](const ::testing::TestParamInfo<SoundCase>& row) {
                             // Each generated test is named after its row, so a failure reads as
                             // …/on or …/noDevice.
                             return std::string(row.param.name);
                         });

// The archive is present but ImgDop.vbi is missing. The extras are turned off silently: no message
// and nothing unpacked.
TEST_F(StartupTest, ExtraPicturesNeedBothTheirArchiveAndTheirNumberFile) {
    writeBase("a.vbf");
    writePictureArchive();
    writeArchive("data/ImgDop.vah", {{"post1.jpg", "x"}, {"5Q1.bmp", "y"}});
    ASSERT_TRUE(start());
    EXPECT_FALSE(app.extraPicturesAvailable);
    EXPECT_FALSE(QFile::exists(asset("post1.jpg"))); // not even unpacked
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(StartupTest, ExtraPictureCountsAreReadFromTheNumberFile) {
    writeBase("a.vbf");
    writePictureArchive();
    writeArchive("data/ImgDop.vah", {{"post1.jpg", "x"}});
    // Each of the four lines yields its leading number. Blanks before it and text after it are
    // ignored, so " 4 ten" gives 4.
    writeFile("data/ImgDop.vbi", "12 post\r\n3\r\n 4 ten\r\n5\r\n");
    ASSERT_TRUE(start());
    EXPECT_TRUE(app.extraPicturesAvailable);
    EXPECT_TRUE(QFile::exists(asset("post1.jpg")));
    // The four counts map, in file order, to post, level 5, level 10 and level 15 pictures.
    EXPECT_EQ((std::vector<int>{app.postPictureCount, app.level5PictureCount,
                                app.level10PictureCount, app.level15PictureCount}),
              (std::vector<int>{12, 3, 4, 5}));
}

TEST_F(StartupTest, AnUnreadableNumberFileTurnsTheExtraPicturesOffWithAMessage) {
    writeBase("a.vbf");
    writePictureArchive();
    writeArchive("data/ImgDop.vah", {{"post1.jpg", "x"}});
    // The second line starts with no number, so reading fails. Unlike a missing number file, this
    // shows a message.
    writeFile("data/ImgDop.vbi", "12\r\nthree\r\n4\r\n5\r\n");
    ASSERT_TRUE(start());
    EXPECT_FALSE(app.extraPicturesAvailable);
    EXPECT_EQ(dialogs.messages, QStringList({kExtraPicturesError}));
}

// One row per part of the program folder made unreadable. It holds the path, relative to the
// program folder, that becomes a self-link, then what start returns, the exact messages, the Sound
// setting, extra-picture availability and whether but1.bmp was unpacked.
struct UnreadableCase {
    const char* name;
    const char* linkedToItself; // below the program folder
    bool started;
    QStringList messages;
    bool soundAfter;
    bool extraPictures;
    bool picturesUnpacked;
};

// Lets gtest print a row by its name alone when a test fails, instead of dumping the whole struct.
void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

class StartupUnreadableTest : public ShellTest,
                              public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(StartupUnreadableTest, WhatCannotBeReadCountsAsMissingOrDamaged) {
    // A name that leads to itself cannot be read, not even by root. Each such part of the
    // program folder behaves as a missing or damaged one, with that part's message; an
    // unreadable data folder ends the start with a message of its own and unpacks nothing.
    const UnreadableCase& c = GetParam();
    writeBase("a.vbf");
    writePictureArchive();
    writeSoundArchive({"in.wav"});
    writeArchive("data/ImgDop.vah", {{"post1.jpg", "x"}});
    writeFile("data/ImgDop.vbi", "1\n0\n0\n0\n");
    const std::filesystem::path looped = programPath(c.linkedToItself).toStdU16String();
    // Clears whatever the setup wrote there, a file or a whole folder, because create_symlink
    // fails on an existing name. A name not written yet, such as b.vbf, is simply nothing to
    // remove.
    std::filesystem::remove_all(looped);
    // The link's target is its own bare name, resolved in the link's folder, so opening it leads
    // back to itself.
    std::filesystem::create_symlink(looped.filename(), looped);
    EXPECT_EQ(start(), c.started);
    EXPECT_EQ(dialogs.messages, c.messages);
    EXPECT_EQ(app.settings.Sound, c.soundAfter);
    EXPECT_EQ(app.extraPicturesAvailable, c.extraPictures);
    EXPECT_EQ(QFile::exists(asset("but1.bmp")), c.picturesUnpacked);
}

// In the "base" row the start fails, yet pictures and extras are still unpacked. In the "sounds"
// row the sound message is shown and Sound is turned off.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupUnreadableTest,
    ::testing::Values(
        UnreadableCase{"dataFolder", "data", false, {kUnreadableData}, true, false, false},
        UnreadableCase{"base", "data/b.vbf", false, {damaged("b.vbf")}, true, true, true},
        UnreadableCase{"pictures", "data/Img.vah", true, {kNoPictures}, true, true, false},
        UnreadableCase{"sounds", "data/Snd.vah", true, {kSoundUnpackError}, false, true, true},
        UnreadableCase{
            "extraPictures", "data/ImgDop.vah", true, {kExtraPicturesError}, true, false, true},
        UnreadableCase{
            "extraNumbers", "data/ImgDop.vbi", true, {kExtraPicturesError}, true, false, true}),
    [](const ::testing::TestParamInfo<UnreadableCase>& row) {
        return std::string(row.param.name);
    });

TEST(ExtraPictureCounts, EachOfTheFourLinesMustStartWithACount) {
    struct Case {
        const char* file;
        bool ok;
    };
    // Accepted are LF or CRLF ends, a last line without an end, and blanks before a count with
    // text after it. Refused are fewer than four lines, an empty line, a negative count, 99999 and
    // an empty file.
    const Case cases[] = {
        {"1\n2\n3\n4\n", true},      {"1\r\n2\r\n3\r\n4", true},
        {"  7 x\n0\n0\n0", true},    {"1\n2\n3\n", false},
        {"1\n\n3\n4\n", false},      {"1\n2\n-3\n4\n", false},
        {"1\n2\n3\n99999\n", false}, {"", false},
    };
    for (const Case& c : cases) {
        int counts[4] = {};
        EXPECT_EQ(readExtraPictureCounts(c.file, counts), c.ok) << c.file;
    }
}

TEST_F(StartupTest, TheFirstActivationReadsThePlayers) {
    writeBase("a.vbf");
    writePictureArchive();
    ASSERT_TRUE(start());
    // The players folder is made only after start, so start cannot have read it. Only formActivate
    // brings the new name in.
    ASSERT_TRUE(QDir().mkpath(programPath("players")));
    PlayerTable table(programPath("players").toStdString());
    // create returns the new row's index on success, held in the variant.
    ASSERT_TRUE(std::holds_alternative<std::size_t>(table.create("Анна", "")));
    EXPECT_EQ(app.players->count(), 0u);
    menu().formActivate();
    EXPECT_EQ(app.players->names(), std::vector<std::string>{"Анна"});
    EXPECT_TRUE(dialogs.questions.isEmpty()); // the scale was not corrected: nothing to ask
}

TEST_F(StartupTest, AScaleThatMovesTheStatusLineIsCorrectedAndOfferedAtFirstActivation) {
    // Scale 120 puts the status line at 696 instead of 580: the menu is scaled back, the
    // message "83" is shown, and Scale becomes round(580 / 696 * 120) = 100.
    writeBase("a.vbf");
    writePictureArchive();
    writeFile("option.ini", "[Game]\r\nScale=120\r\nAutoScale=1\r\n");
    ASSERT_TRUE(start());
    EXPECT_EQ(dialogs.messages, QStringList({"83"}));
    EXPECT_EQ(app.settings.Scale, 100);
    // savedScale keeps the value read from option.ini, so a refusal at activation can put it back.
    EXPECT_EQ(app.savedScale, 120);
    EXPECT_EQ(menu().Label3->y(), 580);

    // The next question is answered yes.
    dialogs.answers = {true};
    menu().formActivate();
    EXPECT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(dialogs.questions[0].startsWith(
        "Программа подобрала для вас более подходящий режим масштабирования.\nХотите"));
    // Accepting writes the corrected Scale into option.ini and keeps the file's keys and their
    // order.
    EXPECT_EQ(readAll(programPath("option.ini")), "[Game]\r\nScale=100\r\nAutoScale=1\r\n");
    menu().formActivate(); // a second activation asks nothing
    EXPECT_EQ(dialogs.questions.size(), 1);
}

TEST_F(StartupTest, RefusingTheCorrectedScaleRestoresItAndTurnsTheCorrectionOff) {
    writeBase("a.vbf");
    writePictureArchive();
    writeFile("option.ini", "[Game]\r\nScale=120\r\nAutoScale=1\r\n");
    ASSERT_TRUE(start());
    dialogs.answers = {false};
    // Answering no restores 120, moves the status line back to 696 and writes AutoScale=0. As the
    // next test shows, that setting stops later starts from correcting.
    menu().formActivate();
    EXPECT_EQ(app.settings.Scale, 120);
    EXPECT_EQ(menu().Label3->y(), 696);
    EXPECT_EQ(readAll(programPath("option.ini")), "[Game]\r\nScale=120\r\nAutoScale=0\r\n");
}

TEST_F(StartupTest, WithoutAutomaticCorrectionTheScaleStaysAndNothingIsAsked) {
    writeBase("a.vbf");
    writePictureArchive();
    // With AutoScale=0, the scale of 120 is applied as it is: no "83" message and no question at
    // activation.
    writeFile("option.ini", "[Game]\r\nScale=120\r\nAutoScale=0\r\n");
    ASSERT_TRUE(start());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(menu().Label3->y(), 696);
    EXPECT_EQ(menu().l_mb1->font().pixelSize(), 32); // 27 px at 120 %
    menu().formActivate();
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

TEST_F(StartupTest, InWindowModeTheWindowStartsCentredOnTheDisplay) {
    // The program places it: without a window manager nobody else would.
    writeBase("a.vbf");
    ASSERT_TRUE(start());
    // Centred: x = (1280 − 800) / 2 = 240 and y = (1024 − 600) / 2 = 212.
    EXPECT_EQ(shell->host().geometry(), QRect(240, 212, 800, 600)) << "on a 1280 x 1024 display";
    // Window mode never asks the display for a mode.
    EXPECT_TRUE(display.requests.isEmpty());
}

TEST_F(StartupTest, FullScreenSwitchesTheDisplayAndCentresThePanel) {
    writeBase("a.vbf");
    writePictureArchive();
    writeFile("option.ini", "[Screen]\r\nFullScreen=1\r\nWidth=1024\r\nHeight=768\r\n");
    ASSERT_TRUE(start());
    // One request for the configured 1024 x 768 and one wait for the display to settle. desktop()
    // still reports 1280 x 1024.
    EXPECT_EQ(display.requests, QList<QSize>({QSize(1024, 768)}));
    EXPECT_EQ(display.desktop(), QSize(1280, 1024));
    EXPECT_EQ(display.settles, 1);
    // The logo covers the whole requested mode.
    EXPECT_EQ(menu().logo->geometry(), QRect(0, 0, 1024, 768));
    menu().endLogo();
    EXPECT_EQ(shell->host().geometry(), QRect(0, 0, 1024, 768));
    // An 800 x 600 panel centred in the mode lands at (1024 − 800) / 2 = 112 and (768 − 600) / 2 =
    // 84.
    EXPECT_EQ(menu().panel()->pos(), QPoint(112, 84));
}

TEST_F(StartupTest, AModeTheDisplayRefusesLeavesItAsItWas) {
    writeBase("a.vbf");
    writePictureArchive();
    writeFile("option.ini", "[Screen]\r\nFullScreen=1\r\nWidth=1000\r\nHeight=700\r\n");
    ASSERT_TRUE(start());
    // The display refuses 1000 x 700, so its resolution stays 1280 x 1024.
    EXPECT_EQ(display.resolution, QSize(1280, 1024));
    menu().endLogo();
    EXPECT_EQ(shell->host().size(), QSize(1280, 1024));
    // The host fills the unchanged 1280 x 1024 screen, but the panel is placed as if centred in
    // the requested 1000 x 700: (1000 − 800) / 2 = 100 and (700 − 600) / 2 = 50.
    EXPECT_EQ(menu().panel()->pos(), QPoint(100, 50));
}

} // namespace
} // namespace kv::test
