#pragma once

// The about screen: who made the game, and the way into the rules walkthrough on the game
// screen.

#include "ui/screen_frame.h"

class QLabel;

namespace kv {

class AboutScreen final : public ScreenFrame {
    Q_OBJECT
public:
    AboutScreen(AppContext& app, ScreenHost& host);

    void on() override { abouton(); }
    void off() override { aboutoff(); }
    void abouton();
    void aboutoff();

    SkinButton *l_ab1, *l_ab2;
    QLabel *Label1, *Label2, *Label3, *Label5;

protected:
    void formKeyDown(QKeyEvent* event) override;
};

} // namespace kv
