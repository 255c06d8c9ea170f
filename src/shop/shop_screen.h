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

    void on() override;
    void off() override;

    // Each control's name in the screen's design is its objectName, quoted here: the buttons
    // "l_sb1" .. "l_sb3"; the title "Label1"; the column headings "Label17", "Label18",
    // "Label44"; the rows' numbers "Label5" .. "Label16", presents "t1" .. "t12" and prices
    // "c1" .. "c12"; the frames "Bevel1" (sign-in) and "Bevel2" (purchase); the captions
    // "Label2" and "Label3" of the boxes "user" and "password"; the balance "Label19" and
    // "Label20"; the status line "Label4".
    SkinButton *acceptButton, *buyButton, *exitButton;
    QLabel* titleLabel;
    QLabel *numberHeading, *presentHeading, *priceHeading;
    std::array<QLabel*, kRows> rowNumbers{};
    std::array<QLabel*, kRows> presentNames{};
    std::array<QLabel*, kRows> prices{};
    QFrame *signInFrame, *purchaseFrame;
    QLabel *nameCaption, *passwordCaption;
    QComboBox* nameBox;
    QLineEdit* passwordBox;
    QLabel *balanceCaption, *balanceLabel;
    QLabel* statusLine;

    // The present highlighted in the list (1 .. 12), 0 for none.
    int selectedPresent() const { return selectedPresent_; }

protected:
    void handleKey(QKeyEvent* event) override;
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
