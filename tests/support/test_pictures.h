// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures for the tests, whole and damaged.

#include <QByteArray>
#include <QColor>

namespace kv::test {

// A JPEG of one flat colour, written with libjpeg.
QByteArray flatJpeg(int width, int height, QColor colour);

// A JPEG whose frame header declares another size than its data holds.
QByteArray jpegDeclaring(QByteArray jpeg, quint16 width, quint16 height);

// The bytes with a 32-bit little-endian number written at `at` (a header field of a bitmap
// or a wave file).
QByteArray patched(QByteArray bytes, qsizetype at, quint32 value);

} // namespace kv::test
