#pragma once

// What every screen shares: the settings, the folders fixed at start, the program-wide
// values start-up leaves behind, and the platform services. One instance lives for the run;
// screens hold a reference.

#include "data/settings.h"
#include "records/player_table.h"

#include <QDir>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace kv {

class DialogService;
class DisplayModeService;
class PauseService;
class PlayerTable;
class RandomSource;
class SoundChannels;
class ScreenFrame;

class AboutScreen;
class GameScreen;
class MenuScreen;
class OptionsScreen;
class RatingScreen;
class ShopScreen;

// The six screens, created once at start in this order.
struct Screens {
    MenuScreen* menu = nullptr;
    AboutScreen* about = nullptr;
    OptionsScreen* options = nullptr;
    RatingScreen* rating = nullptr;
    GameScreen* game = nullptr;
    ShopScreen* shop = nullptr;
};

struct AppContext {
    Settings settings;

    QString programFolder; // the executable's folder, or the one named by --dir
    QString assetFolder;   // private folder of the unpacked pictures and sounds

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
    int panelLeft = 0; // where the 800 x 600 panel stands in full-screen mode
    int panelTop = 0;

    DialogService* dialogs = nullptr;
    DisplayModeService* display = nullptr;
    PauseService* pause = nullptr;
    SoundChannels* sound = nullptr;
    RandomSource* random = nullptr; // the game's draws

    Screens screens;

    // A file in the asset folder.
    QString asset(const QString& fileName) const { return QDir(assetFolder).filePath(fileName); }
    bool assetExists(const QString& fileName) const;

    // Centres the panel for the full-screen resolution: ((Width - 800) / 2, (Height - 600) / 2).
    void moveform();
};

} // namespace kv
