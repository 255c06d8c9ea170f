// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The options screen: the interface colours, sound, display mode and scale. Its buttons edit
// pending values; "OK" applies them to the running program and writes option.ini, "Отмена"
// drops them.

// Screens never include each other; they ask the screen host to navigate (app/navigation.h).
#if !defined(KV_SCREEN_OPTIONS) && !defined(KV_ALL_SCREENS)
#error "options_screen.h belongs to the options screen's own files and the screen host"
#endif

#include "app/app_screen.h"
#include "options/pending_options.h"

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

    const PendingOptions& pending() const { return pending_; }

    // Row titles: Label6 "Видео режим:", Label10 "Масштаб:", Label1 .. Label4, Label8, Label9
    // (the six colours) and Label5 "Звук:", each on its stretched picture p_op1 .. p_op9.
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label8, *Label9, *Label10;
    QLabel* Label7;                         // title
    std::array<SkinPicture*, 9> p_op{};     // p_op1 .. p_op9 (index 0 is p_op1)
    std::array<SkinPicture*, 6> swatches{}; // p_ob1 .. p_ob6: Button, ButtonEnter,
                                            // ButtonActivate, TextActivate, TextEnter, TextAll
    SkinButton* l_ob7;                      // sound on or off
    SkinButton* l_ob81;                     // resolution
    SkinButton* l_ob82;                     // colour depth
    SkinButton* l_ob92;                     // full screen or window
    SkinPicture* p_ob91;                    // under the spinner
    QSpinBox* e_mash;                       // the scale, shown as Scale - 100
    int e_mashTag = 0;                      // the spinner's live flag
    SkinButton *l_obok, *l_obcancel;

protected:
    void formKeyDown(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<SkinButton*> valueButtons() const { return {l_ob7, l_ob81, l_ob82, l_ob92}; }
    void setLive(int tag);
    void showPendingValues();
    void showSound();
    void showResolution();
    void showColourDepth();
    void showDisplayMode();
    void showSwatch(int index);

    // The edits.
    void chooseSwatchColour(int index);
    void cycleResolutionClicked();
    void cycleColourDepthClicked();
    void toggleSound();
    void toggleFullScreen();
    void scaleChanged(int spinnerValue);
    bool soundCanPlay() const;

    // "OK": the display, the colours and switches, the scale, the file, the sounds; then the
    // menu.
    void confirm();
    void switchDisplayMode();
    void keepWindowOnDisplay();
    void returnToWindow();
    void applyScale();
    void unpackSoundsIfNeeded();

    PendingOptions pending_;
};

} // namespace kv
