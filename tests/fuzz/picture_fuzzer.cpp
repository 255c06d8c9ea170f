// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes arbitrary bytes as a picture file (BMP or JPEG, told apart by content). Whatever
// the bytes, the answer is a picture of a size that may be allocated, or no picture and a
// reason.
#include "ui/picture_file.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

// The image reader's warnings about each damaged input would slow the run to a crawl.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString error;
    const QImage image = kv::decodePicture(bytes, &error);
    if (image.isNull() == error.isEmpty()) std::abort();
    if (!image.isNull() && qint64(image.width()) * image.height() > qint64(4096) * 4096)
        std::abort();
    return 0;
}
