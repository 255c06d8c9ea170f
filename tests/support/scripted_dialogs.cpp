// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripted_dialogs.h"

namespace kv::test {

namespace {

// Pops and returns the queue's front, or returns otherwise when the queue is empty. A test that
// scripts nothing therefore gets the default answer.
template <typename T>
T takeFront(std::deque<T>& queue, T otherwise) {
    if (queue.empty()) return otherwise;
    const T front = queue.front();
    queue.pop_front();
    return front;
}

} // namespace

bool ScriptedDialogs::confirm(const QString& text) {
    questions << text;
    // An unscripted question is still recorded and is answered false, that is No.
    return takeFront(answers, false);
}

std::optional<QColor> ScriptedDialogs::chooseColour(const QColor& initial) {
    colourPresets << initial;
    // The template argument is given explicitly because T would otherwise be deduced both as
    // std::optional<QColor> and as std::nullopt_t.
    return takeFront<std::optional<QColor>>(colours, std::nullopt);
}

std::optional<QString> ScriptedDialogs::chooseFolder(const QString& prompt, const QString& start) {
    folderPrompts << prompt;
    folderStarts << start;
    return takeFront<std::optional<QString>>(folders, std::nullopt);
}

} // namespace kv::test
