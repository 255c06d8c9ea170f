// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The options screen: the interface colours, sound, display mode and scale.

// Screens never include each other; they ask the screen host to navigate (app/navigation.h).
#if !defined(KV_SCREEN_OPTIONS) && !defined(KV_ALL_SCREENS)
#error "options_screen.h belongs to the options screen's own files and the screen host"
#endif

#include "app/app_screen.h"

#include <array>

class QLabel;
class QSpinBox;

namespace kv {

class OptionsScreen final : public AppScreen {
    Q_OBJECT
public:
    OptionsScreen(AppContext& app, ScreenHost& host, Navigator& navigator);

    void on() override { optionon(); }
    void off() override { optionoff(); }
    void optionon();
    void optionoff();

    // Row titles: Label6 "Видео режим:", Label10 "Масштаб:", Label1 .. Label4, Label8, Label9
    // (the six colours) and Label5 "Звук:", each on its stretched picture p_op1 .. p_op9.
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label8, *Label9, *Label10;
    QLabel* Label7;                         // title
    std::array<SkinPicture*, 9> p_op{};     // p_op1 .. p_op9 (index 0 is p_op1)
    std::array<SkinPicture*, 6> swatches{}; // p_ob1 .. p_ob6: Button, ButtonEnter,
                                            // ButtonActivate, TextActivate, TextEnter, TextAll
    SkinButton *l_ob7, *l_ob81, *l_ob82, *l_ob92; // value buttons
    SkinPicture* p_ob91;                          // under the spinner
    QSpinBox* e_mash;
    int e_mashTag = 0; // the spinner's live flag
    SkinButton *l_obok, *l_obcancel;

protected:
    void formKeyDown(QKeyEvent* event) override;

private:
    QList<SkinButton*> valueButtons() const { return {l_ob7, l_ob81, l_ob82, l_ob92}; }
    void setLive(int tag);
};

} // namespace kv
