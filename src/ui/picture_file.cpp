// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_file.h"

#include <QFile>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace kv {

namespace {

// Larger pictures than this are refused rather than allocated.
constexpr JDIMENSION kMaxSide = 16384;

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

void ignoreJpegMessage(j_common_ptr, int) {}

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
    errors.base.emit_message = ignoreJpegMessage;
    errors.message[0] = '\0';

    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        if (error) *error = QString::fromLatin1(errors.message);
        return QImage();
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > kMaxSide || info.image_height > kMaxSide) {
        jpeg_destroy_decompress(&info);
        if (error) *error = QStringLiteral("picture too large");
        return QImage();
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                   QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image.convertToFormat(QImage::Format_RGB32);
}

QImage loadPictureFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return QImage();
    }
    const QByteArray bytes = file.readAll();
    if (isJpeg(bytes)) return decodeJpeg(bytes, error);
    QImage image = QImage::fromData(bytes, "BMP");
    if (image.isNull()) {
        if (error) *error = QStringLiteral("not a BMP or JPEG picture");
        return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace kv
