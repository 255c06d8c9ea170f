// SPDX-License-Identifier: GPL-3.0-or-later
// The painter's library: the style file it reads, the BMP files the skins are saved as, and
// pictures that come out the same on every run.
#include "canvas.h"
#include "pictures.h"
#include "style.h"

#include "temp_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using kv::paint::Style;

QString qpath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The message of the runtime_error that `load` throws, or "" when it loads.
std::string loadError(const kv::TempFolder& folder, std::string_view text) {
    try {
        Style::load(qpath(folder.write("style.txt", text)));
        return {};
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

TEST(PaintStyle, ReadsColoursAndTextsAndNamesTheLineOfEachMistake) {
    const kv::TempFolder folder;
    const Style style = Style::load(qpath(folder.write(
        "style.txt", "# the studio\n\ncolour gold 255 200 0\ntext title  Квадрелла  шоу \n")));
    EXPECT_EQ(style.colour("gold"), QColor(255, 200, 0));
    EXPECT_EQ(style.text("title"), "Квадрелла  шоу");
    EXPECT_EQ(style.words("title"), QStringList({"Квадрелла", "шоу"}));
    EXPECT_THROW(style.colour("golden"), std::runtime_error) << "a typo fails the build";
    EXPECT_THROW(style.text("tilte"), std::runtime_error);

    const struct {
        const char* name;
        const char* text;
        const char* says;
    } mistakes[] = {
        {"a channel above 255", "colour a 1 2 3\ncolour red 256 0 0\n", "style.txt:2: a colour"},
        {"two channels", "\n\ncolour red 255 0\n", "style.txt:3: a colour"},
        {"a word for a channel", "colour red x 0 0\n", "style.txt:1: a colour"},
        {"an unknown kind", "# ok\ncolor red 1 2 3\n", "style.txt:2: expected"},
    };
    for (const auto& mistake : mistakes)
        EXPECT_NE(loadError(folder, mistake.text).find(mistake.says), std::string::npos)
            << mistake.name << ": " << loadError(folder, mistake.text);
    EXPECT_THROW(Style::load(qpath(folder / "missing.txt")), std::runtime_error);
}

// The game floods a skin's areas from fixed points by exact colour, so a BMP must give back
// every pixel as painted; a picture that cannot be written stops the build.
TEST(PaintFiles, BmpKeepsEveryColourExactAndAFailedWriteThrows) {
    const kv::TempFolder folder;
    QImage image = kv::paint::newImage(64, 4, Qt::black);
    for (int x = 0; x < 64; ++x) {
        image.setPixelColor(x, 0, QColor(x * 4, 255 - x * 4, x % 2));
        image.setPixelColor(x, 1, QColor(1, 0, 0));
    }
    const QString file = qpath(folder / "skin.bmp");
    kv::paint::saveBmp(image, file);
    const QImage back(file);
    ASSERT_FALSE(back.isNull());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(back.pixelColor(x, y), image.pixelColor(x, y)) << x << "," << y;
    EXPECT_THROW(kv::paint::saveBmp(image, qpath(folder / "no/such/folder/skin.bmp")),
                 std::runtime_error);
}

QByteArray digestOfFolder(const QDir& folder) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) return {};
        hash.addData(name.toUtf8());
        hash.addData(file.readAll());
    }
    return hash.result();
}

// Every build lays out the same program folder: the skin is painted from the style alone.
TEST(PaintSkin, TwoRunsPaintTheSameFiles) {
    const kv::TempFolder folder;
    const Style style = Style::load(QStringLiteral(KV_STYLE_FILE));
    for (const char* run : {"first", "second"}) {
        std::filesystem::create_directories(folder / run);
        kv::paint::paintSkin(style, QDir(qpath(folder / run)));
    }
    const QDir first(qpath(folder / "first"));
    EXPECT_EQ(first.entryList(QDir::Files).size(), 16);
    EXPECT_FALSE(digestOfFolder(first).isEmpty());
    EXPECT_EQ(digestOfFolder(first), digestOfFolder(QDir(qpath(folder / "second"))));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
