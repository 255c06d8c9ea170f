// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_screen.h"

#include "data/text_encoding.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>

namespace kv {

QString AppScreen::failedSaveText(const PlayerRecord& player, const std::string& reason) {
    std::fprintf(stderr, "kvadrella: the file of player %s was not saved: %s\n",
                 cp1251ToUtf8(player.Name).c_str(), reason.c_str());
    return QString::fromUtf8(kPlayerSaveFailedText.data(),
                             static_cast<qsizetype>(kPlayerSaveFailedText.size()));
}

AppScreen::SignInControls AppScreen::addSignIn(int left, const char* passwordCaptionName,
                                               bool nameEditable, const QString& nameTip,
                                               const QString& passwordTip) {
    QLabel* nameCaption =
        addLabel("Label2", {left + 4, 68, 0, 0}, QStringLiteral("Имя игрока:"), 16, kWhite);
    QComboBox* nameBox = addComboBox("user", {left, 92, 181, 27}, nameEditable);
    nameBox->setToolTip(nameTip);
    QLabel* passwordCaption =
        addLabel(passwordCaptionName, {left + 4, 124, 0, 0}, QStringLiteral("Пароль:"), 16, kWhite);
    QLineEdit* passwordBox = addPasswordField("password", {left, 148, 181, 27});
    passwordBox->setToolTip(passwordTip);
    return {nameCaption, nameBox, passwordCaption, passwordBox};
}

} // namespace kv
