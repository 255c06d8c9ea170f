// SPDX-License-Identifier: GPL-3.0-or-later
// Reading BMP and JPEG pictures; damaged files must fail softly, never end the process.
#include "ui/picture_file.h"

#include "test_pictures.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::flatJpeg;
using test::jpegDeclaring;
using test::patched;

// A failed open ends only this helper, since a fatal gtest assertion returns from the function it
// is in; the calling test goes on, and its later loads then fail.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(PictureFile, DecodesJpegAndBmpByContent) {
    // The file name's extension does not matter: the content tells the format.
    QTemporaryDir dir;
    // JPEG bytes go under a .bmp name here and BMP bytes under a .jpg name below, so each load
    // succeeds only if the format is read from the content.
    writeFile(dir.filePath("fon.bmp"), flatJpeg(40, 30, QColor(200, 40, 10)));
    QImage bmp(5, 4, QImage::Format_RGB32);
    bmp.fill(QColor(0, 128, 255));
    ASSERT_TRUE(bmp.save(dir.filePath("but1.jpg"), "BMP"));

    const QImage jpeg = loadPictureFile(dir.filePath("fon.bmp"));
    ASSERT_EQ(jpeg.size(), QSize(40, 30));
    const QColor middle = jpeg.pixelColor(20, 15);
    // JPEG is lossy, so the flat colour is matched within 6 per channel; the BMP below must match
    // exactly.
    EXPECT_NEAR(middle.red(), 200, 6);
    EXPECT_NEAR(middle.green(), 40, 6);
    EXPECT_NEAR(middle.blue(), 10, 6);

    const QImage loaded = loadPictureFile(dir.filePath("but1.jpg"));
    ASSERT_EQ(loaded.size(), QSize(5, 4));
    EXPECT_EQ(loaded.pixelColor(4, 3), QColor(0, 128, 255));
}

TEST(PictureFile, DamagedJpegsFailWithAnErrorInsteadOfEndingTheProcess) {
    // A sound 16 x 16 picture from which the damaged cases are cut or patched.
    const QByteArray good = flatJpeg(16, 16, Qt::green);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"header only", good.left(2)},
        {"garbage after the marker", QByteArray("\xFF\xD8garbage-garbage-garbage", 26)},
        {"huge declared size",
         [&] {
             QByteArray b = good;
             // The frame header's height and width follow the SOF0 marker's length field.
             const qsizetype sof = b.indexOf(QByteArray("\xFF\xC0", 2));
             // After the two marker bytes come a two-byte length and a one-byte precision, so
             // offsets 5 and 6 hold the height and 7 and 8 the width, each set here to 65535.
             b[sof + 5] = '\xFF';
             b[sof + 6] = '\xFF';
             b[sof + 7] = '\xFF';
             b[sof + 8] = '\xFF';
             return b;
         }()},
    };
    for (const Case& c : cases) {
        QString error;
        // Both a null image and a non-empty message are required, so a silent failure fails the
        // test, and so does a message that comes with an image.
        EXPECT_TRUE(decodeJpeg(c.bytes, &error).isNull()) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

TEST(PictureFile, DamagedPicturesGiveNoImageAndSayWhy) {
    // A picture that cannot be shown whole is not shown at all: no rows of leftover memory or
    // grey filler, and no allocation for a size the data cannot hold.
    QImage source(64, 48, QImage::Format_RGB32);
    source.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(source.save(&buffer, "BMP"));
    const QByteArray jpeg = flatJpeg(64, 48, Qt::red);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* error;
    };
    // In a BMP the width sits at offset 18 and the height at 22, after the 14-byte file header and
    // the 4-byte info-header size; cutting at 54 bytes keeps both headers whole with no pixel
    // data, and 0xFFFFFF00 read as a signed width is -256.
    const Case cases[] = {
        {"empty file", QByteArray(), "not a BMP or JPEG picture"},
        {"bitmap headers only", bmp.left(54), "picture data cut short"},
        {"bitmap cut in the middle", bmp.left(bmp.size() / 2), "picture data cut short"},
        {"bitmap taller than its data", patched(bmp, 22, 480), "picture data cut short"},
        {"bitmap wider than its data", patched(bmp, 18, 640), "picture data cut short"},
        {"bitmap of 65536 x 65536", patched(patched(bmp, 18, 65536), 22, 65536),
         "picture too large"},
        {"bitmap of 5000 x 5000", patched(patched(bmp, 18, 5000), 22, 5000), "picture too large"},
        {"bitmap of the largest sizes", patched(patched(bmp, 18, 0x7FFFFFFF), 22, 0x80000000),
         "picture too large"},
        {"bitmap whose row length overflowed (found by fuzzing)",
         QByteArray::fromBase64(
             "Qk1gAAAAAAABADcAAEAoACAABAAAKgADAAgAAQAYAAAAAADCJAALAAAAAAAAEgAAAAA"
             "AAAD/AAD/AAD/AGJtcAD/"),
         "picture too large"},
        {"short-header bitmap of 32003 x 1016 in 27 bytes (found by fuzzing)",
         QByteArray::fromBase64("Qk1gAAAANgAAQCgAIAAUAAAAA30I/AEAGAD/"),
         "not a BMP or JPEG picture"},
        {"bitmap of negative width", patched(bmp, 18, 0xFFFFFF00), "not a BMP or JPEG picture"},
        {"jpeg cut in the middle", jpeg.left(jpeg.size() / 2), "Premature end of JPEG file"},
        {"jpeg larger than its data", jpegDeclaring(jpeg, 2000, 2000),
         "Corrupt JPEG data: premature end of data segment"},
        {"jpeg of 20000 x 20000", jpegDeclaring(jpeg, 20000, 20000), "picture too large"},
    };
    // Each damaged input must give a null image and exactly its own message; of the two jpegs
    // declaring a size, 2000 x 2000 fails on its missing data and 20000 x 20000 on its size.
    for (const Case& c : cases) {
        QString error;
        EXPECT_TRUE(decodePicture(c.bytes, &error).isNull()) << c.name;
        EXPECT_EQ(error.toStdString(), c.error) << c.name;
    }
    // The undamaged sources decode, so each failure above comes from its cut or patch and not from
    // the base picture.
    EXPECT_EQ(decodePicture(bmp).size(), QSize(64, 48)) << "the undamaged bitmap";
    EXPECT_EQ(decodePicture(jpeg).size(), QSize(64, 48)) << "the undamaged jpeg";
}

TEST(PictureFile, MissingAndUnknownFilesGiveANullImage) {
    QTemporaryDir dir;
    // Content that is neither BMP nor JPEG, under a .bmp name, loads as null just as a file that
    // does not exist.
    writeFile(dir.filePath("text.bmp"), "not a picture");
    EXPECT_TRUE(loadPictureFile(dir.filePath("missing.bmp")).isNull());
    EXPECT_TRUE(loadPictureFile(dir.filePath("text.bmp")).isNull());
}

} // namespace
} // namespace kv
