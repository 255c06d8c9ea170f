// SPDX-License-Identifier: GPL-3.0-or-later
// Letter shortcuts follow the physical key: a Latin layout's letter as it is, and on another
// layout the letter of the key as the platform names it.
#include "ui/physical_keys.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <optional>

namespace kv {
namespace {

TEST(PhysicalLetter, NamesTheKeyWhateverTheLayoutTypes) {
    struct Row {
        const char* name;
        const char* platform;
        int key;
        quint32 scanCode, virtualKey;
        std::optional<char> letter;
    };
    const Row rows[] = {
        {"a Latin layout's letter", "xcb", Qt::Key_R, 27, 'r', 'R'},
        {"Russian К on X11", "xcb", 0x041A, 27, 0x6cb, 'R'},
        {"Russian Ф on Wayland", "wayland", 0x0424, 38, 0x6c6, 'A'},
        {"Russian З on Windows", "windows", 0x0417, 0x19, 'P', 'P'},
        {"a key without a letter", "xcb", Qt::Key_BracketLeft, 34, '[', std::nullopt},
        {"a platform that names no keys", "cocoa", 0x041A, 27, 0x6cb, std::nullopt},
    };
    for (const Row& row : rows) {
        const QKeyEvent event(QEvent::KeyPress, row.key, Qt::NoModifier, row.scanCode,
                              row.virtualKey, 0);
        EXPECT_EQ(physicalLetter(event, QString::fromLatin1(row.platform)), row.letter) << row.name;
    }
}

} // namespace
} // namespace kv
