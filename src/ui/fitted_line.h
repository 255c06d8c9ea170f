// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A label of one line whose whole text always shows: a text wider than the label is drawn in
// a font just small enough to fit (a status line that names a deep folder or gives advice).
// The label's own font stays as laid out, so rescaling the screen scales it as any other.

#include <QLabel>

namespace kv {

class FittedLine : public QLabel {
    Q_OBJECT
public:
    explicit FittedLine(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The largest pixel size, at most the font's own, in which text is no wider than width.
int fittingPixelSize(const QFont& font, const QString& text, int width);

} // namespace kv
