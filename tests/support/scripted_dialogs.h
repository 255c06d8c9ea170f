// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Dialogs answered by the test: messages are recorded, questions and choosers take their
// answers from queues (an empty queue answers No / cancel).

#include "ui/dialog_service.h"

#include <QStringList>

#include <deque>

namespace kv::test {

class ScriptedDialogs final : public DialogService {
public:
    QStringList messages;  // texts of message boxes, in order
    QStringList questions; // texts of Yes/No questions, in order
    std::deque<bool> answers;
    std::deque<std::optional<QColor>> colours;
    QList<QColor> colourPresets; // the colour each colour chooser opened with, in order
    std::deque<std::optional<QString>> folders;
    QStringList folderPrompts;
    QStringList folderStarts; // the folder each chooser opened at

    void message(const QString& text) override { messages << text; }
    bool confirm(const QString& text) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<QString> chooseFolder(const QString& prompt, const QString& start) override;
};

} // namespace kv::test
