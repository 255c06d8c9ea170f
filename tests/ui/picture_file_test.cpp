// SPDX-License-Identifier: GPL-3.0-or-later
// Reading BMP and JPEG pictures; damaged files must fail softly, never end the process.
#include "ui/picture_file.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

namespace kv {
namespace {

// A JPEG of one flat colour, written with libjpeg.
QByteArray flatJpeg(int width, int height, QColor colour) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = static_cast<unsigned char>(colour.red());
        row[x * 3 + 1] = static_cast<unsigned char>(colour.green());
        row[x * 3 + 2] = static_cast<unsigned char>(colour.blue());
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(PictureFile, DecodesJpegAndBmpByContent) {
    // The file name's extension does not matter: the content tells the format.
    QTemporaryDir dir;
    writeFile(dir.filePath("fon.bmp"), flatJpeg(40, 30, QColor(200, 40, 10)));
    QImage bmp(5, 4, QImage::Format_RGB32);
    bmp.fill(QColor(0, 128, 255));
    ASSERT_TRUE(bmp.save(dir.filePath("but1.jpg"), "BMP"));

    const QImage jpeg = loadPictureFile(dir.filePath("fon.bmp"));
    ASSERT_EQ(jpeg.size(), QSize(40, 30));
    const QColor middle = jpeg.pixelColor(20, 15);
    EXPECT_NEAR(middle.red(), 200, 6);
    EXPECT_NEAR(middle.green(), 40, 6);
    EXPECT_NEAR(middle.blue(), 10, 6);

    const QImage loaded = loadPictureFile(dir.filePath("but1.jpg"));
    ASSERT_EQ(loaded.size(), QSize(5, 4));
    EXPECT_EQ(loaded.pixelColor(4, 3), QColor(0, 128, 255));
}

TEST(PictureFile, DamagedJpegsFailWithAnErrorInsteadOfEndingTheProcess) {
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
             b[sof + 5] = '\xFF';
             b[sof + 6] = '\xFF';
             b[sof + 7] = '\xFF';
             b[sof + 8] = '\xFF';
             return b;
         }()},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_TRUE(decodeJpeg(c.bytes, &error).isNull()) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
    }
}

TEST(PictureFile, MissingAndUnknownFilesGiveANullImage) {
    QTemporaryDir dir;
    writeFile(dir.filePath("text.bmp"), "not a picture");
    EXPECT_TRUE(loadPictureFile(dir.filePath("missing.bmp")).isNull());
    EXPECT_TRUE(loadPictureFile(dir.filePath("text.bmp")).isNull());
}

} // namespace
} // namespace kv
