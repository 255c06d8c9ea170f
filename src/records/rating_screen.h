// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rating screen: the table of the best players, and the way on to the shop.

// Screens never include each other; they ask the screen host to navigate (app/navigation.h).
#if !defined(KV_SCREEN_RATING) && !defined(KV_ALL_SCREENS)
#error "rating_screen.h belongs to the rating screen's own files and the screen host"
#endif

#include "app/app_screen.h"

class QLabel;

namespace kv {

class RatingScreen final : public AppScreen {
    Q_OBJECT
public:
    RatingScreen(AppContext& app, ScreenHost& host, Navigator& navigator);

    void on() override;
    void off() override;

    // Each control's name in the screen's design is its objectName, quoted here: the buttons
    // "l_rb1", "l_rb2"; the title "Label1"; the column headings "Label2" .. "Label5" and
    // "Label6" (№); the row numbers "Label7"; the columns "r_name", "r_game", "r_summ",
    // "r_rei".
    SkinButton *okButton, *shopButton;
    QLabel* titleLabel;
    QLabel *playerHeading, *gamesHeading, *moneyHeading, *ratingHeading, *numberHeading;
    QLabel* numberColumn;
    QLabel *nameColumn, *gamesColumn, *moneyColumn, *ratingColumn;

protected:
    void handleKey(QKeyEvent* event) override;

private:
    // The best players by rating into the four columns, one line each.
    void listBestPlayers();
    void openShop();
};

} // namespace kv
