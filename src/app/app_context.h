// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application's state, shared by the screens: the platform's context (settings, asset
// folder, services) and what start-up leaves behind for the screens. One instance lives for
// the run; screens hold a reference.

#include "data/game_folders.h"
#include "data/question_base.h"
#include "records/player_table.h"
#include "ui/platform_context.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kv {

class RandomSource;

struct AppContext : PlatformContext {
    // Where the program's own files and the user's files live (data/game_folders.h); the
    // shop's folder chooser opens at folders.presentFolder().
    GameFolders folders = GameFolders::portable({});

    // Left by start-up for the screens.
    std::vector<BaseFile> updates;        // the usable question bases, in name order
    std::unique_ptr<PlayerTable> players; // the accounts, read at the menu's first activation
    bool soundsUnpacked = false;
    bool extraPicturesAvailable = false;
    int postPictureCount = 0;
    int level5PictureCount = 0;
    int level10PictureCount = 0;
    int level15PictureCount = 0;
    int savedScale = 100; // Scale as read, before the automatic correction

    RandomSource* random = nullptr; // the game's draws

    // Stores values in the user's option.ini (folders.settingsFile()); nothing when the file is missing or
    // read-only, the message "Ошибка записи настроек!" when writing fails.
    void storeSettings(std::span<const SettingValue> values);
};

} // namespace kv
