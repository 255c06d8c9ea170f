// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_service.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace kv {

namespace {

QString title() {
    return QApplication::applicationDisplayName();
}

} // namespace

void QtDialogs::message(const QString& text) {
    QMessageBox::information(parent_, title(), text);
}

bool QtDialogs::confirm(const QString& text) {
    return QMessageBox::question(parent_, title(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<QColor> QtDialogs::chooseColour(const QColor& initial) {
    const QColor chosen = QColorDialog::getColor(initial, parent_, title());
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

std::optional<QString> QtDialogs::chooseFolder(const QString& prompt, const QString& start) {
    const QString folder = QFileDialog::getExistingDirectory(parent_, prompt, start);
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

} // namespace kv
