#pragma once

// The main menu: the first screen after the logo and the hub between all others. Its window
// is the program's main window; it leads to the game, the rating (and from there the shop),
// the options and the about screen, and its exit ends the program, removing what start-up
// unpacked.

#include "ui/screen_frame.h"

#include <QTimer>

class QLabel;

namespace kv {

class MenuScreen final : public ScreenFrame {
    Q_OBJECT
public:
    MenuScreen(AppContext& app, ScreenHost& host);

    void on() override { menuon(); }
    void off() override { menuoff(); }
    // The menu's window is never closed from outside; its exit is the only way out.
    bool formCloseQuery() const override { return false; }

    void menuon();
    void menuoff();

    // The first activation: reads the players, and offers to keep the scale start-up
    // corrected.
    void formActivate();
    bool firstActivation = true;

    // The exit's clean-up without its pauses and sounds, for a termination signal.
    void cleanUpWithoutPauses();

    // The logo stays until its timer ends or it is clicked; then the menu shows.
    void showLogo();
    void endLogo();

    SkinPicture* logo;
    QTimer start;
    SkinButton *l_mb1, *l_mb2, *l_mb3, *l_mb4, *l_mb5;
    QLabel *Label1, *Label2, *Label3;

signals:
    // Emitted once the exit has cleaned up: the program should end now.
    void exitFinished();

protected:
    void formKeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The exit button: pauses and sounds, then the clean-up, then the end of the program.
    void l_mb5Click();
    void closeChannelsAndRemoveAssets();
    void restoreDisplayMode();
    void writeScaleChoice(bool keep);
    QList<SkinButton*> buttons() const { return {l_mb1, l_mb2, l_mb3, l_mb4, l_mb5}; }
};

} // namespace kv
