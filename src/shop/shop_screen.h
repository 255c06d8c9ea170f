// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shop screen: the catalogue of presents, signing in with a password, and buying.

// Screens never include each other; they ask the screen host to navigate (app/navigation.h).
#if !defined(KV_SCREEN_SHOP) && !defined(KV_ALL_SCREENS)
#error "shop_screen.h belongs to the shop screen's own files and the screen host"
#endif

#include "app/app_screen.h"
#include "shop/catalogue.h"

#include <array>
#include <optional>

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

    // The present highlighted in the list (1 .. 12), 0 for none.
    int selectedPresent() const { return selectedPresent_; }

protected:
    void formKeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the catalogue into the rows; rows after the last present are hidden. A damaged
    // catalogue keeps the presents before the damage; the result says whether it was whole.
    bool loadPresents();
    void refillPlayerList();
    void signIn();
    void highlightPresent(int row);
    void choosePresent(int row);
    void buy();
    // The present's archive in the Shop folder, when it is there.
    std::optional<std::filesystem::path> presentArchive(const PresentRecord& present) const;
    // Unpacks a present into folder; true only when every file of it arrived.
    static bool unpackPresent(const std::filesystem::path& archive, const QString& folder);
    void showBalance();
    void showStatus(const QString& text);
    // A new name chosen, or the password edited: the player must sign in again.
    void signOut();

    std::vector<PresentRecord> presents_; // the presents offered, row by row
    int selectedPresent_ = 0;
    std::size_t shopPlayer_ = 0; // the player who signed in last (table index)
};

} // namespace kv
