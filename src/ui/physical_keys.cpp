// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/physical_keys.h"

#include <QGuiApplication>
#include <QKeyEvent>

#include <array>

namespace kv {

namespace {

// XKB keycodes (evdev code + 8) of the letter keys, in the order A .. Z.
constexpr std::array<quint32, 26> kXkbLetterKeys = {38, 56, 54, 40, 26, 41, 42, 43, 31,
                                                    44, 45, 46, 58, 57, 32, 33, 24, 27,
                                                    39, 28, 30, 55, 25, 53, 29, 52};

std::optional<char> letterOfXkbKeycode(quint32 keycode) {
    for (std::size_t i = 0; i < kXkbLetterKeys.size(); ++i) {
        if (kXkbLetterKeys[i] == keycode) return static_cast<char>('A' + i);
    }
    return std::nullopt;
}

bool givesXkbKeycodes(QStringView platform) {
    // Events synthesized on the offscreen platform carry what their sender gives, as on X11.
    return platform == u"xcb" || platform.startsWith(u"wayland") || platform == u"offscreen";
}

} // namespace

std::optional<char> physicalLetter(const QKeyEvent& event) {
    return physicalLetter(event, QGuiApplication::platformName());
}

std::optional<char> physicalLetter(const QKeyEvent& event, QStringView platform) {
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return static_cast<char>('A' + (event.key() - Qt::Key_A));
    if (givesXkbKeycodes(platform)) return letterOfXkbKeycode(event.nativeScanCode());
    // Windows names the letter keys by virtual keys equal to the letters' codes.
    const quint32 virtualKey = event.nativeVirtualKey();
    if (platform == u"windows" && virtualKey >= 'A' && virtualKey <= 'Z')
        return static_cast<char>(virtualKey);
    return std::nullopt;
}

} // namespace kv
