// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Display modes over XRandR: a size is looked up in the mode list of the output that shows
// the screen and set on its CRTC; the screen size follows. The colour depth is ignored: X11
// cannot change it while the server runs.

#include "ui/display_modes.h"

#include <QByteArray>

typedef struct _XDisplay Display;

namespace kv {

class XrandrDisplayModes final : public DisplayModeService {
public:
    // Opens its own connection to the named X display (empty: $DISPLAY).
    explicit XrandrDisplayModes(const QByteArray& displayName = {});
    ~XrandrDisplayModes() override;
    XrandrDisplayModes(const XrandrDisplayModes&) = delete;
    XrandrDisplayModes& operator=(const XrandrDisplayModes&) = delete;

    bool connected() const { return display_ != nullptr; }
    bool setFullscreenMode(int bits, int width, int height) override;
    QSize currentResolution() const override;

private:
    Display* display_ = nullptr;
};

} // namespace kv
