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

    void on() override { recordon(); }
    void off() override { recordoff(); }
    void recordon();
    void recordoff();

    SkinButton *l_rb1, *l_rb2;
    QLabel* Label1;                                     // title
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6; // column headings
    QLabel* Label7;                                     // row numbers
    QLabel *r_name, *r_game, *r_summ, *r_rei;           // the table's columns

protected:
    void formKeyDown(QKeyEvent* event) override;

private:
    // The best players by rating into the four columns, one line each.
    void listBestPlayers();
    void l_rb2Click();
};

} // namespace kv
