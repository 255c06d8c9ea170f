// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/pending_options.h"

namespace kv {

// Colours are read through the member pointers in kSwatchColours, so colours[i] always matches the
// Settings member kSwatchColours[i].
PendingOptions PendingOptions::from(const Settings& s) {
    PendingOptions pending;
    pending.Width = s.Width;
    pending.Height = s.Height;
    pending.Bits = s.Bits;
    pending.Sound = s.Sound;
    pending.Scale = s.Scale;
    pending.FullScreen = s.FullScreen;
    for (std::size_t i = 0; i < kSwatchColours.size(); ++i)
        pending.colours[i] = s.*kSwatchColours[i];
    return pending;
}

// Only widths 800 and 1024 toggle. Any other width, such as 1280, leaves width and height as they
// are.
void cycleResolution(PendingOptions& pending) {
    if (pending.Width == 800) {
        pending.Width = 1024;
        pending.Height = 768;
    } else if (pending.Width == 1024) {
        pending.Width = 800;
        pending.Height = 600;
    }
}

void cycleColourDepth(PendingOptions& pending) {
    // 4 → 8 → 16 → 32 → 4. A depth outside the cycle stays unchanged, and showColourDepth then
    // keeps its caption.
    constexpr std::int32_t kCycle[] = {4, 8, 16, 32};
    for (std::size_t i = 0; i < std::size(kCycle); ++i) {
        if (pending.Bits == kCycle[i]) {
            pending.Bits = kCycle[(i + 1) % std::size(kCycle)];
            return;
        }
    }
}

std::string resolutionCaption(std::int32_t width, std::int32_t height) {
    // Gives, for example, "1024 X 768".
    return std::to_string(width) + " X " + std::to_string(height);
}

std::optional<std::string_view> colourDepthCaption(std::int32_t bits) {
    switch (bits) {
    case 4:
        return "16 Цветов";
    case 8:
        return "256 Цветов";
    case 16:
        return "16 Бит";
    case 32:
        return "32 Бита";
    default:
        return std::nullopt;
    }
}

std::string_view soundCaption(bool on) {
    return on ? "Включено" : "Выключено";
}

std::string_view displayCaption(bool fullScreen) {
    return fullScreen ? "Весь экран" : "Окно";
}

// Entering full screen counts as a mode switch. Leaving it does not; leavesFullScreen covers that.
bool switchesDisplayMode(const Settings& s, const PendingOptions& pending) {
    return pending.Bits != s.Bits || pending.Width != s.Width || pending.Height != s.Height ||
           (pending.FullScreen && !s.FullScreen);
}

bool leavesFullScreen(const Settings& s, const PendingOptions& pending) {
    return !pending.FullScreen && s.FullScreen;
}

// Bits, size and scale are not taken here; switchDisplayMode and applyScale write those.
void takeColoursAndSwitches(Settings& s, const PendingOptions& pending) {
    for (std::size_t i = 0; i < kSwatchColours.size(); ++i)
        s.*kSwatchColours[i] = pending.colours[i];
    s.Sound = pending.Sound;
    s.FullScreen = pending.FullScreen;
}

} // namespace kv
