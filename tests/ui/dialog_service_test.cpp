// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_service.h"

#include "qt_printing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

namespace kv {
namespace {

// Runs `inspect` on the modal dialog that the next call opens, once it is up.
template <typename Dialog, typename Inspect>
void whenOpen(Inspect inspect) {
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        inspect(*dialog);
    });
}

TEST(QtDialogs, TheFolderChooserSpeaksRussianWhileTheQuestionsKeepTheirButtons) {
    QtDialogs dialogs;
    QString nameColumn;
    whenOpen<QFileDialog>([&](QFileDialog& dialog) {
        const QTreeView* list = dialog.findChild<QTreeView*>();
        ASSERT_NE(list, nullptr);
        nameColumn = list->model()->headerData(0, Qt::Horizontal).toString();
        dialog.reject();
    });
    EXPECT_FALSE(dialogs.chooseFolder(QStringLiteral("Куда?"), QDir::tempPath()));
    EXPECT_EQ(nameColumn, "Имя");

    // The scale question says "нажмите Yes": its buttons stay as Qt names them.
    QString yes;
    whenOpen<QMessageBox>([&](QMessageBox& box) {
        yes = box.button(QMessageBox::Yes)->text();
        box.button(QMessageBox::No)->click();
    });
    EXPECT_FALSE(dialogs.confirm(QStringLiteral("Сохранить?")));
    EXPECT_EQ(yes, "&Yes");
}

} // namespace
} // namespace kv
