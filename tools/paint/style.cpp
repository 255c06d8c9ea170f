// SPDX-License-Identifier: GPL-3.0-or-later
#include "style.h"

#include <QFile>
#include <QTextStream>

#include <stdexcept>

namespace kv::paint {

namespace {

// Declared [[noreturn]] so that callers can go on after `if (...) fail(...)` as if the check had
// passed.
[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

} // namespace

Style Style::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) fail("cannot read " + path);
    Style style;
    QTextStream in(&file);
    // Lines are counted from 1, including blank and comment lines, so error positions match the
    // file. Trimming comes first, so an indented "#" still marks a comment.
    for (int lineNo = 1; !in.atEnd(); ++lineNo) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        const QString where = QString("%1:%2: ").arg(path).arg(lineNo);
        // For "colour gold 255 200 0", kind is "colour", key is "gold" and rest is "255 200 0". A
        // missing key or value gives an empty string.
        const QString kind = line.section(' ', 0, 0);
        const QString key = line.section(' ', 1, 1, QString::SectionSkipEmpty);
        const QString rest = line.section(' ', 2, -1, QString::SectionSkipEmpty).trimmed();
        if (kind == "text") {
            // QHash::insert replaces an existing entry, so a later line with the same key wins.
            style.texts_.insert(key, rest);
        } else if (kind == "colour") {
            const QStringList rgb = rest.split(' ', Qt::SkipEmptyParts);
            // ok turns false on a wrong value count, a non-number or a value outside 0..255, and
            // the loop stops at the first bad channel.
            bool ok = rgb.size() == 3;
            int channel[3] = {};
            for (int i = 0; ok && i < 3; ++i) {
                channel[i] = rgb[i].toInt(&ok);
                ok = ok && channel[i] >= 0 && channel[i] <= 255;
            }
            if (!ok) fail(where + "a colour needs three values 0..255");
            style.colours_.insert(key, QColor(channel[0], channel[1], channel[2]));
        } else {
            fail(where + "expected \"colour\" or \"text\"");
        }
    }
    return style;
}

// An unknown name throws instead of returning a default colour, so a mistyped name stops the run.
QColor Style::colour(const QString& name) const {
    const auto it = colours_.find(name);
    if (it == colours_.end()) fail("style has no colour \"" + name + "\"");
    return *it;
}

QString Style::text(const QString& key) const {
    const auto it = texts_.find(key);
    if (it == texts_.end()) fail("style has no text \"" + key + "\"");
    return *it;
}

} // namespace kv::paint
