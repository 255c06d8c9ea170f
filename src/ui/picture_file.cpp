// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <jerror.h>
#include <jpeglib.h>

namespace kv {

namespace {

// Larger pictures than this are refused rather than allocated: a damaged header can declare
// any size, and a few bytes of data would otherwise claim gigabytes. A 4K screen's background
// still fits.
constexpr qint64 kMaxSide = 16384;
constexpr qint64 kMaxPixels = qint64(4096) * 4096;

bool isTooLarge(qint64 width, qint64 height) {
    return width > kMaxSide || height > kMaxSide || width * height > kMaxPixels;
}

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}

// libjpeg reports fatal errors by calling error_exit, whose default ends the process. Ours
// jumps back into decodeJpeg with the message kept.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

void onJpegError(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->escape, 1);
}

// Warnings are ignored but those of data that ends early, whose missing part libjpeg would
// fill with grey.
void onJpegMessage(j_common_ptr info, int level) {
    const int code = info->err->msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) onJpegError(info);
}

qint64 littleEndian(const QByteArray& bytes, qsizetype at, int size) {
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return size == 4 ? qint64(qint32(quint32(value))) : qint64(value);
}

// What an uncompressed bitmap's header declares: its size, and whether its data is shorter
// than that size needs (the reader would show the missing rows as whatever memory held).
// Nothing for other bitmaps, which the reader judges alone.
struct BitmapHeader {
    qint64 width;
    qint64 height;
    bool cutShort;
};

std::optional<BitmapHeader> readBitmapHeader(const QByteArray& bytes) {
    constexpr qsizetype kHeaders = 14 + 40;
    if (bytes.size() < kHeaders || !bytes.startsWith("BM")) return std::nullopt;
    const qint64 infoSize = littleEndian(bytes, 14, 4);
    const qint64 compression = littleEndian(bytes, 30, 4);
    constexpr qint64 kUncompressed = 0, kBitFields = 3;
    if (infoSize < 40 || (compression != kUncompressed && compression != kBitFields))
        return std::nullopt;
    const qint64 pixelOffset = littleEndian(bytes, 10, 4);
    const qint64 width = littleEndian(bytes, 18, 4);
    const qint64 height = std::abs(littleEndian(bytes, 22, 4));
    const qint64 bitsPerPixel = littleEndian(bytes, 28, 2);
    // Sizes refused as too large are not measured: their products could overflow.
    if (isTooLarge(width, height)) return BitmapHeader{width, height, false};
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    return BitmapHeader{width, height, pixelOffset + rowBytes * height > bytes.size()};
}

bool isJpeg(const QByteArray& bytes) {
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
           static_cast<unsigned char>(bytes[1]) == 0xD8;
}

} // namespace

QImage decodeJpeg(const QByteArray& bytes, QString* error) {
    // Everything with a destructor lives before setjmp: the jump back must skip none.
    QImage image;
    jpeg_decompress_struct info{};
    JpegErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    errors.base.emit_message = onJpegMessage;
    errors.message[0] = '\0';

    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        setError(error, QString::fromLatin1(errors.message));
        return QImage();
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (isTooLarge(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        setError(error, QStringLiteral("picture too large"));
        return QImage();
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB888);
    if (image.isNull()) ERREXIT(&info, JERR_OUT_OF_MEMORY);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage decodePicture(const QByteArray& bytes, QString* error) {
    if (isJpeg(bytes)) return decodeJpeg(bytes, error);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "BMP");
    // Bitmaps whose header this code does not read are held to the same size by the reader's
    // own limit, which it checks before allocating (megabytes of 32-bit pixels).
    reader.setAllocationLimit(int(kMaxPixels * 4 >> 20) + 1);
    const std::optional<BitmapHeader> header = readBitmapHeader(bytes);
    if (header && isTooLarge(header->width, header->height)) {
        setError(error, QStringLiteral("picture too large"));
        return QImage();
    }
    if (header && header->cutShort) {
        setError(error, QStringLiteral("picture data cut short"));
        return QImage();
    }
    QImage image = reader.read();
    if (!image.isNull() && isTooLarge(image.width(), image.height())) image = QImage();
    if (image.isNull()) {
        setError(error, QStringLiteral("not a BMP or JPEG picture"));
        return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage loadPictureFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return QImage();
    }
    return decodePicture(file.readAll(), error);
}

} // namespace kv
