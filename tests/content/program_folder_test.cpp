// SPDX-License-Identifier: GPL-3.0-or-later
// The build lays out the program folder; these tests read what it produced. The screens tint
// buttons and icons by flood-filling from fixed points and the exit deletes a fixed list of
// unpacked files, so both are held to exactly what the game relies on.
#include "archive/archive_reader.h"
#include "data/asset_list.h"
#include "game/icon_skins.h"
#include "shop/catalogue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path gameDir = KV_GAME_DIR;

// Unpacks one archive of the program folder into a temporary folder, as the game does.
class Unpacked {
public:
    explicit Unpacked(const fs::path& archive) {
        kv::archive::ArchiveReader reader;
        reader.ArchiveFile = archive;
        reader.FileSpec = {"*.*"};
        reader.ExtractDir = dir_.path().toStdString();
        count_ = reader.Extract();
    }
    int count() const { return count_; }
    std::set<std::string> files() const {
        std::set<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir_.path().toStdString()))
            if (entry.is_regular_file())
                names.insert(
                    entry.path().lexically_relative(dir_.path().toStdString()).generic_string());
        return names;
    }
    QString path(const char* name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    int count_ = 0;
};

TEST(BuiltProgramFolder, AssetArchivesHoldExactlyWhatTheExitDeletes) {
    // Any other member would stay behind in the asset folder after exit; the exit deletes the
    // asset list's files, which the content build also packs.
    for (const kv::AssetArchive& archive : kv::kAssetArchives) {
        SCOPED_TRACE(archive.path);
        const std::set<std::string> members(archive.members.begin(), archive.members.end());
        EXPECT_EQ(members.size(), archive.members.size()) << "a file listed twice";
        const Unpacked unpacked(gameDir / archive.path);
        EXPECT_EQ(unpacked.count(), static_cast<int>(members.size()));
        EXPECT_EQ(unpacked.files(), members);
    }
}

TEST(BuiltProgramFolder, ExtraPicturesMatchTheirNumberFileAndTheExitSeries) {
    // The game draws a number from 1 to each count; the exit deletes each series from 1 up
    // to the first gap. So every series runs from 1 without a gap and matches its count.
    QFile numbers(QString::fromStdString((gameDir / "data/ImgDop.vbi").string()));
    ASSERT_TRUE(numbers.open(QIODevice::ReadOnly));
    std::vector<int> counts;
    while (!numbers.atEnd())
        counts.push_back(numbers.readLine().trimmed().toInt());
    ASSERT_EQ(counts.size(), 4u);
    const char* series[][2] = {{"post", ".jpg"}, {"5Q", ".bmp"}, {"10Q", ".bmp"}, {"15Q", ".jpg"}};
    std::set<std::string> expected;
    for (std::size_t s = 0; s < 4; ++s)
        for (int n = 1; n <= counts[s]; ++n)
            expected.insert(series[s][0] + std::to_string(n) + series[s][1]);
    EXPECT_GE(counts[0], 8);
    EXPECT_GE(*std::min_element(counts.begin() + 1, counts.end()), 3);
    const Unpacked unpacked(gameDir / "data/ImgDop.vah");
    EXPECT_EQ(unpacked.files(), expected);
    const QImage post(unpacked.path("post1.jpg"));
    EXPECT_EQ(post.size(), QSize(345, 249));
}

TEST(BuiltProgramFolder, CatalogueSellsEveryPresentArchiveAndEachUnpacks) {
    // A catalogue line without its archive reports "not found" at the till; an archive
    // without a line can never be bought.
    const auto catalogue = kv::loadpresents(gameDir / "Shop/presentinfo.vbf");
    ASSERT_FALSE(catalogue.damage) << *catalogue.damage;
    EXPECT_GE(catalogue.presents.size(), 8u);
    std::set<std::string> sold, shipped;
    for (const auto& present : catalogue.presents) {
        EXPECT_TRUE(kv::isOfferable(present)) << present.File;
        sold.insert(present.File);
        EXPECT_GT(present.Price, 0) << present.File;
        EXPECT_LE(present.Price, 1000000) << present.File;
    }
    for (const auto& entry : fs::directory_iterator(gameDir / "Shop"))
        if (entry.path().extension() == ".vah") shipped.insert(entry.path().filename().string());
    EXPECT_EQ(sold, shipped);
    for (const auto& file : shipped) {
        SCOPED_TRACE(file);
        const Unpacked unpacked(gameDir / "Shop" / file);
        EXPECT_GT(unpacked.count(), 0);
        EXPECT_EQ(unpacked.files().size(), static_cast<std::size_t>(unpacked.count()));
    }
    EXPECT_TRUE(fs::is_directory(gameDir / "players"));
}

// The sounds set the length of the game's waits: the jingles must roughly last what the game
// waits for them.
TEST(BuiltProgramFolder, SoundsArePcmOfTheLengthsTheGameWaitsFor) {
    const Unpacked unpacked(gameDir / "data/Snd.vah");
    const struct {
        const char* file;
        double seconds;
    } sounds[] = {{"begin.wav", 13}, {"yellow.wav", 3.5}, {"true1.wav", 1.5}, {"true2.wav", 4},
                  {"true3.wav", 4},  {"true4.wav", 9},    {"false.wav", 4},   {"x50.wav", 1.5},
                  {"zvon.wav", 1},   {"zal.wav", 7.1},    {"exit.wav", 1.7}};
    for (const auto& sound : sounds) {
        SCOPED_TRACE(sound.file);
        QFile file(unpacked.path(sound.file));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray header = file.read(44);
        ASSERT_EQ(header.size(), 44);
        auto word = [&](int at, int bytes) {
            quint32 value = 0;
            for (int i = bytes - 1; i >= 0; --i)
                value = value << 8 | static_cast<quint8>(header[at + i]);
            return value;
        };
        EXPECT_EQ(header.left(4), "RIFF");
        EXPECT_EQ(word(20, 2), 1u) << "PCM";
        EXPECT_EQ(word(34, 2), 16u) << "bits";
        const double seconds = double(word(40, 4)) / word(28, 4);
        EXPECT_NEAR(seconds, sound.seconds, 0.1 * sound.seconds);
    }
}

// Four-connected fill of the area of exactly the colour under the seed. Four-connected is the
// stricter reading: such an area is also reached by an eight-connected fill.
void floodFill(QImage& image, QPoint seed, QRgb colour) {
    const QRgb target = image.pixel(seed);
    if (target == colour) return;
    std::vector<QPoint> todo{seed};
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        if (!image.rect().contains(p) || image.pixel(p) != target) continue;
        image.setPixel(p, colour);
        todo.insert(todo.end(),
                    {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
}

int countColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

struct Skin {
    const char* file;
    QSize size;
    std::vector<QPoint> points;
};

const QRgb tint = qRgb(12, 200, 80);
const QRgb black = qRgb(0, 0, 0);

class SkinPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { skin = new Unpacked(gameDir / "data/Img.vah"); }
    static void TearDownTestSuite() { delete skin; }
    static QImage load(const char* name) {
        return QImage(skin->path(name)).convertToFormat(QImage::Format_RGB32);
    }
    static inline Unpacked* skin = nullptr;
};

TEST_F(SkinPictures, ButtonBodyIsOneFlatAreaUnderEveryFillPoint) {
    // The surface fill takes the colour under the point: all points of a button must reach
    // the same area, and no island of the body colour may stay behind untinted.
    const Skin buttons[] = {
        {"but1.bmp", {337, 50}, {{100, 25}, {50, 25}}},
        {"but2.bmp", {200, 50}, {{100, 25}, {50, 20}}},
        {"but3.bmp", {100, 40}, {{50, 20}}},
        {"but4.bmp", {300, 40}, {{50, 20}}},
        {"buto.bmp", {360, 40}, {{100, 25}, {200, 25}}},
        {"butq.bmp", {720, 65}, {{100, 25}}},
    };
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.file);
        QImage image = load(button.file);
        ASSERT_EQ(image.size(), button.size);
        const QRgb body = image.pixel(button.points[0]);
        EXPECT_GT(countColour(image, body), image.width() * image.height() / 2);
        floodFill(image, button.points[0], tint);
        EXPECT_EQ(countColour(image, body), 0);
        for (const auto& point : button.points)
            EXPECT_EQ(image.pixel(point), tint) << point.x();
    }
}

TEST_F(SkinPictures, EveryBlackAreaOfAnIconLiesUnderAFillPoint) {
    // The black-area fill tints only black: a point off black would do nothing, and a black
    // area without a point would stay black under every tint.
    for (const kv::IconSkin& icon : kv::kIconSkins) {
        SCOPED_TRACE(icon.bitmap);
        QImage image = load(std::string(icon.bitmap).c_str());
        ASSERT_EQ(image.size(), QSize(60, 35));
        for (const kv::FillPoint point : icon.points)
            EXPECT_EQ(image.pixel(point.x, point.y), black) << point.x << "," << point.y;
        for (const kv::FillPoint point : icon.points)
            floodFill(image, {point.x, point.y}, tint);
        EXPECT_EQ(countColour(image, black), 0);
    }
}

TEST_F(SkinPictures, StartIconIsOneAreaFromEachOfItsPoints) {
    // The reset tints the start icon from one point alone and a new game from another alone;
    // either must colour the whole icon.
    for (const kv::FillPoint seed : {kv::kStartResetPoint[0], kv::kStartGamePoint[0]}) {
        QImage image = load("p_start.bmp");
        floodFill(image, {seed.x, seed.y}, tint);
        EXPECT_EQ(countColour(image, black), 0) << seed.x << "," << seed.y;
    }
}

} // namespace
