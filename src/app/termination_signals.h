// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ctrl+C and SIGTERM end the program through its clean-up (display mode restored, unpacked
// assets removed) instead of leaving them behind. The signal handler only writes a byte to a
// pipe; the notification arrives on the UI thread like any other event.

#include <QObject>

class QSocketNotifier;

namespace kv {

class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    // Installs the handlers for SIGINT, SIGTERM and SIGHUP. Only one instance may exist.
    TerminationSignals();
    ~TerminationSignals() override;

signals:
    void received();

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace kv
