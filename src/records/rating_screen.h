#pragma once

// The rating screen: the table of the best players, and the way on to the shop.

#include "ui/screen_frame.h"

class QLabel;

namespace kv {

class RatingScreen final : public ScreenFrame {
    Q_OBJECT
public:
    RatingScreen(AppContext& app, ScreenHost& host);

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
    void l_rb2Click();
};

} // namespace kv
