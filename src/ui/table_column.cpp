// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_column.h"

#include <QPainter>
#include <QRegularExpression>

namespace kv {

TableColumn::TableColumn(int rows, QWidget* parent)
    : QLabel(parent)
    , rows_(rows) {}

QStringList TableColumn::lines() const {
    // CRLF is listed before lone CR and LF so that a Windows break counts once, not as two breaks
    // with an empty line between; static, so the pattern is built once.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList result = text().split(lineBreak);
    // A trailing break leaves an empty last entry; dropping it makes "a\nb\n" two lines, not
    // three.
    if (!result.isEmpty() && result.last().isEmpty()) result.removeLast();
    return result;
}

void TableColumn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // Each row is the label height over the fixed row count, e.g. 600 px over 20 rows gives 30 px;
    // only the horizontal part of the alignment is kept and each line is top-aligned in its row.
    const int pitch = qRound(double(height()) / rows_);
    const QStringList rows = lines();
    for (int i = 0; i < rows.size(); ++i) {
        painter.drawText(QRect(0, i * pitch, width(), pitch),
                         static_cast<int>(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop,
                         rows[i]);
    }
}

} // namespace kv
