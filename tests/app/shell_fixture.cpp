// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell_fixture.h"

#include "archive/archive_writer.h"
#include "data/question_base.h"
#include "game/game_screen.h"
#include "records/player_table.h"
#include "ui/qt_text.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kv::test {

// The rim is two pixels wide on every side; for a width or height below 5 the loops paint no body
// and the image stays white.
QByteArray skinBitmap(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 2; y < height - 2; ++y) {
        for (int x = 2; x < width - 2; ++x)
            image.setPixelColor(x, y, Qt::black);
    }
    // The grey pixel overwrites the rim at the bottom-left corner.
    image.setPixelColor(0, height - 1, Qt::gray);
    // The BMP is written into memory through a QBuffer, so no file is made; callers put the bytes
    // into an archive.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A PCM WAV file held in memory: a RIFF header, a 16-byte fmt chunk and a data chunk of 200 zero
// bytes.
QByteArray silentWave() {
    // Writes v as `bytes` little-endian bytes, lowest byte first, as RIFF expects.
    auto little = [](quint32 v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    const QByteArray data(200, '\0');
    // RIFF size 36 + 200 counts all that follows it; format 1 is PCM, one channel at 22050 Hz,
    // 44100 bytes per second as 22050 x 2, block align 2, 16 bits, so the 200 bytes are 100 silent
    // samples.
    return "RIFF" + little(36 + 200, 4) + "WAVEfmt " + little(16, 4) + little(1, 2) + little(1, 2) +
           little(22050, 4) + little(44100, 4) + little(2, 2) + little(16, 2) + "data" +
           little(200, 4) + data;
}

QColor textColour(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

QStringList answerTexts(GameScreen& game) {
    QStringList texts;
    for (SkinButton* answer : game.answerLabels())
        texts << answer->text();
    return texts;
}

// Sorting makes the list independent of the order QDirIterator walks the tree, so tests can
// compare it to a fixed list.
QStringList filesBelow(const QString& folder, QDir::Filters filters) {
    QStringList files;
    QDirIterator it(folder, filters, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The portable layout puts everything under programFolder; the asset folder is a separate
// temporary directory, so its removal on exit can be checked without touching the program folder.
ShellTest::ShellTest() {
    app.folders = GameFolders::portable(programFolder.path().toStdString());
    app.assetFolder = QDir(assetParent.path()).filePath(QStringLiteral("VQT"));
    QDir().mkdir(app.assetFolder);
    // The lambdas read app.settings.Sound at each call, so a test that changes the setting after
    // construction is heard at once.
    sound = std::make_unique<SoundChannels>(backend, app.assetFolder,
                                            [this] { return app.settings.Sound; });
    pause.setSoundOn([this] { return app.settings.Sound; });
    app.sound = sound.get();
    app.pause = &pause;
    app.dialogs = &dialogs;
    app.display = &display;
    app.random = &random;
    // The players folder belongs to the installation; the program never creates it.
    QDir(programFolder.path()).mkdir(QStringLiteral("players"));
}

// Members go in reverse order of declaration, so shell goes before the fakes and sound channels
// that app points to, and sound before backend.
ShellTest::~ShellTest() = default;

QString ShellTest::programPath(const QString& relative) const {
    return QDir(programFolder.path()).filePath(relative);
}

// Parent folders are made first, so paths such as "data/x.vbf" work in a fresh folder; the file is
// closed when `file` goes out of scope.
void ShellTest::writeFile(const QString& relative, const QByteArray& bytes) {
    const QString path = programPath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Every level gets perLevel copies of the same question; "main.vbf" at 1 and "larger.vbf" at 2
// give 45 questions together.
void ShellTest::writeBase(const QString& name, int perLevel) {
    QuestionBase base;
    base.key = "Test key 42";
    QuestionRecord question;
    question.Question = "Q";
    question.AnswerA = question.AnswerB = question.AnswerC = question.AnswerD = "A";
    question.CorrectAnswer = 231;
    question.QuestionFontSize = question.AnswerFontSize = 14;
    for (auto& level : base.levels)
        level.assign(static_cast<std::size_t>(perLevel), question);
    const std::string bytes = writeQuestionBase(base);
    writeFile(QStringLiteral("data/") + name, QByteArray::fromStdString(bytes));
}

// Each member is packed with Method::Stored and appended in the given order; nothing else is
// written before or after the members.
void ShellTest::writeArchive(const QString& relative, const ArchiveFiles& files) {
    QByteArray archive;
    for (const auto& [name, content] : files) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(content.constData());
        const auto member =
            archive::packMember(name, std::span(data, static_cast<std::size_t>(content.size())),
                                archive::Method::Stored, 0, 0);
        archive.append(reinterpret_cast<const char*>(member.data()),
                       static_cast<qsizetype>(member.size()));
    }
    writeFile(relative, archive);
}

// The bitmap sizes match the buttons they skin: 337 x 50 is the menu's p_mb1, 200 x 50 the about
// screen's p_ab2, 300 x 40 and 100 x 40 the options screen's p_op8 and p_ob6.
void ShellTest::writePictureArchive() {
    writeArchive(QStringLiteral("data/Img.vah"), {{"but1.bmp", skinBitmap(337, 50)},
                                                  {"but2.bmp", skinBitmap(200, 50)},
                                                  {"but3.bmp", skinBitmap(100, 40)},
                                                  {"but4.bmp", skinBitmap(300, 40)}});
}

// Only returned, not written: a test passes these to writeArchive, alone or together with other
// files.
ArchiveFiles ShellTest::gameScreenSkins() {
    return {{"buto.bmp", skinBitmap(360, 40)},  {"butq.bmp", skinBitmap(720, 65)},
            {"p_1.bmp", skinBitmap(60, 35)},    {"p_2.bmp", skinBitmap(60, 35)},
            {"p_3.bmp", skinBitmap(60, 35)},    {"p_back.bmp", skinBitmap(60, 35)},
            {"p_take.bmp", skinBitmap(60, 35)}, {"p_start.bmp", skinBitmap(60, 35)},
            {"zfon.bmp", skinBitmap(142, 191)}, {"zbar.bmp", skinBitmap(15, 150)}};
}

// Every name gets the same silent wave; the backend records what is played without needing real
// sound.
void ShellTest::writeSoundArchive(const std::vector<std::string>& names) {
    ArchiveFiles files;
    for (const std::string& name : names)
        files.emplace_back(name, silentWave());
    writeArchive(QStringLiteral("data/Snd.vah"), files);
}

void ShellTest::writePlayer(const QString& name, int games, int money, const QString& password) {
    PlayerRecord player;
    player.Name = *toCp1251(name);
    player.Password = *toCp1251(password);
    // The bias is added before storing, so callers give real counts; games is cast to the 16-bit
    // field.
    player.Games = static_cast<std::uint16_t>(games + PlayerValueBias);
    player.Money = money + PlayerValueBias;
    writeFile("players/" + name + ".ply", QByteArray::fromStdString(encodePlayerFile(player)));
}

PlayerRecord ShellTest::account(const QString& name) {
    // The file is read from the program folder's players folder, where writePlayer puts it.
    const auto record = loadPlayerFile(programPath("players/" + name + ".ply").toStdU16String());
    EXPECT_TRUE(record) << name.toStdString();
    // A missing or unreadable file is reported but yields a default record, so the test goes on to
    // its own checks.
    return record.value_or(PlayerRecord{});
}

bool ShellTest::start() {
    // A new Shell replaces any earlier one, so a test can start again, for example under another
    // user's folders.
    shell = std::make_unique<Shell>(app);
    // finishStartup runs only when start() succeeded.
    return shell->start() && shell->finishStartup();
}

void ShellTest::startToMenu() {
    ASSERT_TRUE(start());
    menu().endLogo();
    // Sounds and calls made during start-up are cleared so each test sees only what follows the
    // menu.
    backend.calls.clear();
    backend.played.clear();
}

} // namespace kv::test
