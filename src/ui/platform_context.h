// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the platform layer's classes share (the screen frame, the skinned buttons): the
// settings, the folder of the unpacked pictures and sounds, where the panel stands, and the
// platform services. One instance lives for the run; the application's own state extends it
// (app/app_context.h).

#include "data/settings.h"

#include <QDir>
#include <QString>

namespace kv {

class DialogService;
class DisplayModeService;
class PauseService;
class SoundChannels;

struct PlatformContext {
    Settings settings;

    QString assetFolder; // private folder of the unpacked pictures and sounds

    int panelLeft = 0; // where the 800 x 600 panel stands in full-screen mode
    int panelTop = 0;

    DialogService* dialogs = nullptr;
    DisplayModeService* display = nullptr;
    PauseService* pause = nullptr;
    SoundChannels* sound = nullptr;

    // A file in the asset folder.
    QString asset(const QString& fileName) const { return QDir(assetFolder).filePath(fileName); }
    bool assetExists(const QString& fileName) const;

    // Centres the panel for the full-screen resolution: ((Width - 800) / 2, (Height - 600) / 2).
    void moveform();
};

} // namespace kv
