// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>

namespace kv::paint {

// The shared look of every picture: named colours and the texts drawn into pictures, read
// from a small UTF-8 file ("colour NAME R G B", "text KEY VALUE", "#" comments).
class Style {
public:
    // Throws std::runtime_error naming the file and line when the file cannot be read.
    static Style load(const QString& path);

    // Both throw std::runtime_error for an unknown name, so a typo fails the build.
    QColor colour(const QString& name) const;
    QString text(const QString& key) const;
    QStringList words(const QString& key) const { return text(key).split(' ', Qt::SkipEmptyParts); }

private:
    QHash<QString, QColor> colours_;
    QHash<QString, QString> texts_;
};

} // namespace kv::paint
