// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the picture files the program ships: BMP (button skins, chart parts) through Qt,
// JPEG (backgrounds, logo, question pictures) through libjpeg. Damaged files are reported,
// never fatal.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace kv {

// Decodes JPEG bytes. A null image and an error text when the data cannot be decoded;
// libjpeg's own error path is caught, so no input ends the process.
QImage decodeJpeg(const QByteArray& bytes, QString* error = nullptr);

// Decodes BMP or JPEG bytes, told apart by content. A null image and an error text when they
// cannot be decoded or declare a picture too large to allocate safely.
QImage decodePicture(const QByteArray& bytes, QString* error = nullptr);

// Loads a BMP or JPEG file. A null image when the file is missing or cannot be decoded.
QImage loadPictureFile(const QString& path, QString* error = nullptr);

} // namespace kv
