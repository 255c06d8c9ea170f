// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Switching the display mode for full-screen play, and the current resolution.
// XrandrDisplayModes does it on X11; elsewhere NoDisplayModes refuses every switch, and the
// program keeps the current mode. Tests substitute their own.
//
// The service remembers the display's mode from before the program first switched it, so
// that going back to a window and every exit can give the user's desktop back.

#include <QSize>

#include <memory>
#include <optional>

namespace kv {

class DisplayModeService {
public:
    virtual ~DisplayModeService() = default;

    // Switches the display to width x height (see setFullscreenMode), noting the desktop's
    // mode first when this is the program's first switch. After a switch that was applied,
    // waits for the display to settle. True when the display now runs in that mode.
    bool switchTo(int bits, int width, int height);
    // Puts the desktop's mode back when a switch left the display in another one, and waits
    // as switchTo() does. True when it switched.
    bool restoreDesktop();
    // The display's mode before the program first switched it; empty until then.
    std::optional<QSize> desktop() const { return desktop_; }

    // The display's resolution now.
    virtual QSize currentResolution() const = 0;

protected:
    // Switches the display to width x height; true when it now runs in that mode. The mode
    // is tested first and not touched when the test fails. `bits` is the colour depth asked
    // for, which a back end may be unable to honour (X11 cannot switch it).
    virtual bool setFullscreenMode(int bits, int width, int height) = 0;
    // Gives the monitor time to follow a switch: one second.
    virtual void settle();

private:
    bool apply(int bits, int width, int height);

    std::optional<QSize> desktop_;
};

// Refuses every switch; reports the primary screen's size.
class NoDisplayModes : public DisplayModeService {
public:
    QSize currentResolution() const override;

protected:
    bool setFullscreenMode(int bits, int width, int height) override;
};

// The service for the platform the program runs on.
std::unique_ptr<DisplayModeService> makeDisplayModeService();

} // namespace kv
