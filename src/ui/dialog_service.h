// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The modal dialogs of the program behind one seam: message box, Yes/No question, colour and
// folder choosers. QtDialogs shows the real ones; tests script the answers.

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace kv {

class DialogService {
public:
    virtual ~DialogService() = default;

    // A message box with an OK button.
    virtual void message(const QString& text) = 0;
    // A Yes/No question; false also when the dialog is closed otherwise.
    virtual bool confirm(const QString& text) = 0;
    // The colour chooser preset to `initial`; empty when cancelled.
    virtual std::optional<QColor> chooseColour(const QColor& initial) = 0;
    // The folder chooser with a prompt, starting at `start`; empty when cancelled.
    virtual std::optional<QString> chooseFolder(const QString& prompt, const QString& start) = 0;
};

class QtDialogs final : public DialogService {
public:
    // Dialogs are centred over `parent` (may be null) and titled with the application's name.
    explicit QtDialogs(QWidget* parent = nullptr)
        : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text) override;
    bool confirm(const QString& text) override;
    std::optional<QColor> chooseColour(const QColor& initial) override;
    std::optional<QString> chooseFolder(const QString& prompt, const QString& start) override;

private:
    QWidget* parent_;
};

} // namespace kv
