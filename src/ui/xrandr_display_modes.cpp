// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/xrandr_display_modes.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <memory>

namespace kv {

namespace {

// These deleters let unique_ptr free each XRandR reply with its own function on every early
// return.
struct ResourcesDeleter {
    void operator()(XRRScreenResources* r) const { XRRFreeScreenResources(r); }
};
struct OutputDeleter {
    void operator()(XRROutputInfo* o) const { XRRFreeOutputInfo(o); }
};
struct CrtcDeleter {
    void operator()(XRRCrtcInfo* c) const { XRRFreeCrtcInfo(c); }
};
using Resources = std::unique_ptr<XRRScreenResources, ResourcesDeleter>;
using OutputInfo = std::unique_ptr<XRROutputInfo, OutputDeleter>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, CrtcDeleter>;

// The output that shows the screen: the primary one, else the first with a CRTC.
RROutput activeOutput(Display* display, Window root, XRRScreenResources* resources) {
    const RROutput primary = XRRGetOutputPrimary(display, root);
    if (primary != None) return primary;
    for (int i = 0; i < resources->noutput; ++i) {
        // Each output's info is freed at the end of its iteration; the id returned comes from
        // resources, which the caller keeps alive.
        OutputInfo info(XRRGetOutputInfo(display, resources, resources->outputs[i]));
        if (info && info->crtc != None) return resources->outputs[i];
    }
    return None;
}

// Walks the modes the output lists and finds each in the resources' mode table, returning the
// first with exactly this width and height; refresh rate is not compared, so the output's list
// order picks among rates. The pointer points into resources and is valid only while they are.
const XRRModeInfo* findMode(XRRScreenResources* resources, XRROutputInfo* output, int width,
                            int height) {
    for (int i = 0; i < output->nmode; ++i) {
        for (int m = 0; m < resources->nmode; ++m) {
            const XRRModeInfo& mode = resources->modes[m];
            if (mode.id == output->modes[i] && static_cast<int>(mode.width) == width &&
                static_cast<int>(mode.height) == height) {
                return &mode;
            }
        }
    }
    return nullptr;
}

// The root window's size as the server sees it now (Xlib's cached screen size lags behind).
QSize rootSize(Display* display, Window root) {
    Window unusedRoot = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    // Only width and height are used; if the call fails they stay 0.
    XGetGeometry(display, root, &unusedRoot, &x, &y, &width, &height, &border, &depth);
    return {static_cast<int>(width), static_cast<int>(height)};
}

} // namespace

XrandrDisplayModes::XrandrDisplayModes(const QByteArray& displayName) {
    // An empty name passes nullptr, which makes Xlib use $DISPLAY; without the RandR extension the
    // connection is closed again, connected() is false and every call fails or returns an empty
    // size.
    display_ = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
    int eventBase = 0;
    int errorBase = 0;
    if (display_ && !XRRQueryExtension(display_, &eventBase, &errorBase)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XrandrDisplayModes::~XrandrDisplayModes() {
    if (display_) XCloseDisplay(display_);
}

// The colour depth argument is ignored.
bool XrandrDisplayModes::setFullscreenMode(int, int width, int height) {
    if (!display_) return false;
    const Window root = DefaultRootWindow(display_);
    Resources resources(XRRGetScreenResources(display_, root));
    if (!resources) return false;
    const RROutput outputId = activeOutput(display_, root, resources.get());
    if (outputId == None) return false;
    OutputInfo output(XRRGetOutputInfo(display_, resources.get(), outputId));
    // An output without a CRTC shows nothing, so there is no mode to set on it.
    if (!output || output->crtc == None) return false;
    const XRRModeInfo* mode = findMode(resources.get(), output.get(), width, height);
    if (!mode) return false; // the test step: the size is not offered
    CrtcInfo crtc(XRRGetCrtcInfo(display_, resources.get(), output->crtc));
    if (!crtc) return false;
    // Already in the requested mode: success without touching the server.
    if (crtc->mode == mode->id) return true;

    // The screen must hold the CRTC at every moment: widen it first, fit it afterwards.
    const auto setScreenSize = [&](int w, int h) {
        // The physical size assumes 96 dpi, 25.4/96 mm per pixel, e.g. 1024 px gives 270 mm after
        // truncation.
        constexpr double kMillimetresPerPixel = 25.4 / 96.0;
        XRRSetScreenSize(display_, root, w, h, static_cast<int>(w * kMillimetresPerPixel),
                         static_cast<int>(h * kMillimetresPerPixel));
    };
    const QSize before = rootSize(display_, root);
    // Each side takes the larger of now and the target: from 1280x720 to 1024x768 the screen first
    // becomes 1280x768, the CRTC is set, and the screen is then fitted to 1024x768; from 800x600
    // to 1024x768 no second resize is needed.
    const QSize wide = before.expandedTo(QSize(width, height));
    // The grab keeps other clients from acting on the in-between screen size.
    XGrabServer(display_);
    if (wide != before) setScreenSize(wide.width(), wide.height());
    const Status status =
        XRRSetCrtcConfig(display_, resources.get(), output->crtc, CurrentTime, 0, 0, mode->id,
                         crtc->rotation, crtc->outputs, crtc->noutput);
    // The screen is fitted only after a successful CRTC change; after a failure it keeps the
    // widened size.
    if (status == RRSetConfigSuccess && wide != QSize(width, height)) setScreenSize(width, height);
    XUngrabServer(display_);
    // XSync waits until the server has handled the requests, so the change is done when this
    // returns.
    XSync(display_, False);
    return status == RRSetConfigSuccess;
}

QSize XrandrDisplayModes::currentResolution() const {
    if (!display_) return {};
    // Asks the server directly, so a size just set is already seen.
    return rootSize(display_, DefaultRootWindow(display_));
}

} // namespace kv
