// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The test's environment may name other values; these are the defaults of every UI test:
// widgets without a display, sound without a sound card.
void setDefaultEnvironment(const char* name, const char* value) {
    if (qEnvironmentVariableIsEmpty(name)) qputenv(name, value);
}

} // namespace

int main(int argc, char** argv) {
    setDefaultEnvironment("QT_QPA_PLATFORM", "offscreen");
    setDefaultEnvironment("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
