// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A display for tests: offers a list of sizes, records every switch asked for, and counts
// the waits for the monitor instead of waiting.

#include "ui/display_modes.h"

#include <QList>

namespace kv::test {

class FakeDisplayModes final : public DisplayModeService {
public:
    QList<QSize> offered{{800, 600}, {1024, 768}, {1280, 1024}};
    QSize resolution{1280, 1024}; // the desktop's
    QList<QSize> requests;        // every setFullscreenMode call, in order
    int settles = 0;              // waits for the monitor after an applied switch

    bool setFullscreenMode(int, int width, int height) override {
        requests << QSize(width, height);
        if (!offered.contains(QSize(width, height))) return false;
        resolution = QSize(width, height);
        return true;
    }
    QSize currentResolution() const override { return resolution; }

protected:
    void settle() override { ++settles; }
};

} // namespace kv::test
