// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/asset_problems.h"

#include <QDir>
#include <QSet>

#include <iostream>

namespace kv {

void reportUnusableAsset(const QString& path, const char* what, const QString& reason) {
    // Remembers every line already written during the run. A line differing in path, kind or
    // reason is written again.
    static QSet<QString> reported; // the UI thread's alone
    const QString line = QDir::toNativeSeparators(path) + QStringLiteral(": ") +
                         QString::fromLatin1(what) + QStringLiteral(": ") + reason;
    // Each exact line reaches stderr only once.
    if (reported.contains(line)) return;
    reported.insert(line);
    std::cerr << "kvadrella: " << line.toStdString() << "\n";
}

} // namespace kv
