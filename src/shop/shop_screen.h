// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shop screen: the catalogue of presents, signing in with a password, and buying.

// Screens never include each other; they ask the screen host to navigate (app/navigation.h).
#if !defined(KV_SCREEN_SHOP) && !defined(KV_ALL_SCREENS)
#error "shop_screen.h belongs to the shop screen's own files and the screen host"
#endif

#include "app/app_screen.h"

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace kv {

class ShopScreen final : public AppScreen {
    Q_OBJECT
public:
    static constexpr int kRows = 12;

    ShopScreen(AppContext& app, ScreenHost& host, Navigator& navigator);

    void on() override { shopon(); }
    void off() override { shopoff(); }
    void shopon();
    void shopoff();

    SkinButton *l_sb1, *l_sb2, *l_sb3;
    QLabel* Label1;                          // title
    QLabel *Label17, *Label18, *Label44;     // column headings
    std::array<QLabel*, kRows> rowNumbers{}; // Label5 .. Label16
    std::array<QLabel*, kRows> t{};          // item names t1 .. t12 (index 0 is t1)
    std::array<QLabel*, kRows> c{};          // prices c1 .. c12
    QFrame *Bevel1, *Bevel2;
    QLabel *Label2, *Label3; // "Имя игрока:", "Пароль:"
    QComboBox* user;
    QLineEdit* password;
    QLabel *Label19, *Label20; // balance caption and balance
    QLabel* Label4;            // status line

protected:
    void formKeyDown(QKeyEvent* event) override;
};

} // namespace kv
