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
    QFileDialog dialog(parent_, prompt, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Qt's own dialog (where the desktop offers none) speaks the program's language.
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Выбрать:"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Показать:"));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Выбрать"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    dialog.setNameFilter(QStringLiteral("Папки (*)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString folder = dialog.selectedFiles().first();
    if (folder.isEmpty()) return std::nullopt;
    return folder;
}

} // namespace kv
