// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One column of a table drawn as a single multi-line label: the label's height is divided into
// a fixed number of rows and each line of its text stands in its own row, so the lines meet
// the grid whatever the font's line spacing, at any scale. Lines are separated by carriage
// returns or line feeds.

#include <QLabel>

namespace kv {

class TableColumn : public QLabel {
    Q_OBJECT
public:
    TableColumn(int rows, QWidget* parent);

    // The lines of the text, in order.
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int rows_;
};

} // namespace kv
