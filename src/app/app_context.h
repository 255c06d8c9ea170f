#pragma once

// The application's state, shared by the screens: the platform's context (settings, asset
// folder, services) and what start-up leaves behind for the screens. One instance lives for
// the run; screens hold a reference.

#include "records/player_table.h"
#include "ui/platform_context.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace kv {

class RandomSource;

struct AppContext : PlatformContext {
    QString programFolder; // the executable's folder, or the one named by --dir

    // Left by start-up for the screens.
    std::vector<std::string> updates;     // the question bases of the data folder, in name order
    std::unique_ptr<PlayerTable> players; // the accounts, read at the menu's first activation
    bool soundsUnpacked = false;
    bool extraPicturesAvailable = false;
    int postPictureCount = 0;
    int level5PictureCount = 0;
    int level10PictureCount = 0;
    int level15PictureCount = 0;
    int savedScale = 100;       // Scale as read, before the automatic correction
    int desktopScreenWidth = 0; // the display before start-up switched it; 0 when it did not
    int desktopScreenHeight = 0;

    RandomSource* random = nullptr; // the game's draws
};

} // namespace kv
