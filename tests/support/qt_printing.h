// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readable Qt strings in GoogleTest's failure messages.

#include <QRect>
#include <QString>
#include <QStringList>

#include <ostream>

// GoogleTest calls a visible PrintTo overload for a value's type in its failure messages, in place
// of dumping the object's bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A list of "a" and "b" prints as { "a" "b" }, and an empty list prints as { }.
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (const QString& text : list) {
        *os << ' ';
        PrintTo(text, os);
    }
    *os << " }";
}

inline void PrintTo(const QPoint& point, std::ostream* os) {
    *os << '(' << point.x() << ", " << point.y() << ')';
}

inline void PrintTo(const QSize& size, std::ostream* os) {
    *os << size.width() << " x " << size.height();
}

// A 100 by 50 rectangle whose top left is (10, 20) prints as 100 x 50 at (10, 20).
inline void PrintTo(const QRect& rect, std::ostream* os) {
    *os << rect.width() << " x " << rect.height() << " at ";
    PrintTo(rect.topLeft(), os);
}
