// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Switching the display mode for full-screen play, and the current resolution.
// XrandrDisplayModes does it on X11; elsewhere NoDisplayModes refuses every switch, and the
// program keeps the current mode. Tests substitute their own.

#include <QSize>

#include <memory>

namespace kv {

class DisplayModeService {
public:
    virtual ~DisplayModeService() = default;

    // Switches the display to width x height; true when it now runs in that mode. The mode
    // is tested first and not touched when the test fails. `bits` is the colour depth asked
    // for, which a back end may be unable to honour (X11 cannot switch it).
    virtual bool setFullscreenMode(int bits, int width, int height) = 0;
    // The display's resolution now.
    virtual QSize currentResolution() const = 0;
};

// Refuses every switch; reports the primary screen's size.
class NoDisplayModes : public DisplayModeService {
public:
    bool setFullscreenMode(int bits, int width, int height) override;
    QSize currentResolution() const override;
};

// The service for the platform the program runs on.
std::unique_ptr<DisplayModeService> makeDisplayModeService();

} // namespace kv
