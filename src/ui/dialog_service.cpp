// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_service.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace kv {

namespace {

QString title() {
    return QApplication::applicationDisplayName();
}

// Qt's own colour and folder dialogs (where the desktop offers none) speak the program's
// language while one is open. Only then: the message boxes keep Qt's button texts, which the
// program's questions name ("нажмите Yes").
class DialogLanguage {
public:
    DialogLanguage() {
        if (translator_.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"),
                             QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&translator_);
    }
    ~DialogLanguage() { QCoreApplication::removeTranslator(&translator_); }
    DialogLanguage(const DialogLanguage&) = delete;
    DialogLanguage& operator=(const DialogLanguage&) = delete;

private:
    QTranslator translator_;
};

} // namespace

void QtDialogs::message(const QString& text) {
    QMessageBox::information(parent_, title(), text);
}

bool QtDialogs::confirm(const QString& text) {
    return QMessageBox::question(parent_, title(), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

std::optional<QColor> QtDialogs::chooseColour(const QColor& initial) {
    const DialogLanguage language;
    const QColor chosen = QColorDialog::getColor(initial, parent_, title());
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

std::optional<QString> QtDialogs::chooseFolder(const QString& prompt, const QString& start) {
    const DialogLanguage language;
    QFileDialog dialog(parent_, prompt, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The program's own words where they differ from Qt's translation.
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
