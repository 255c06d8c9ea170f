// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace kv::test {

QByteArray flatJpeg(int width, int height, QColor colour) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // jpeg_mem_dest lets libjpeg allocate the output buffer; buffer and size hold the result after
    // jpeg_finish_compress. The buffer is freed with std::free below.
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
    // One RGB row of width times 3 bytes. Every row has the same colour, so this row is written
    // for every scanline.
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = static_cast<unsigned char>(colour.red());
        row[x * 3 + 1] = static_cast<unsigned char>(colour.green());
        row[x * 3 + 2] = static_cast<unsigned char>(colour.blue());
    }
    // Each jpeg_write_scanlines call writes one row and advances next_scanline, until height rows
    // are written.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The bytes are copied into the QByteArray before libjpeg's buffer is freed.
    QByteArray bytes(reinterpret_cast<const char*>(buffer), static_cast<qsizetype>(size));
    std::free(buffer);
    return bytes;
}

QByteArray jpegDeclaring(QByteArray jpeg, quint16 width, quint16 height) {
    // Finds the first FF C0 (baseline frame) marker. It is followed by a two-byte length and a
    // one-byte precision, so the height starts five bytes after the marker, then the width.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    // Both values are written big-endian, as JPEG stores them: a width of 640 (0x0280) becomes 02
    // 80.
    const char size[] = {char(height >> 8), char(height & 0xFF), char(width >> 8),
                         char(width & 0xFF)};
    jpeg.replace(frame + 5, 4, size, 4);
    return jpeg;
}

QByteArray patched(QByteArray bytes, qsizetype at, quint32 value) {
    // Byte i gets bits 8i to 8i+7, so 0x12345678 is written as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace kv::test
