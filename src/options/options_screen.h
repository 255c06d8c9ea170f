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

    void on() override;
    void off() override;

    const PendingOptions& pending() const { return pending_; }

    // Each control's name in the screen's design is its objectName, quoted here.
    // Row titles: the six colours ("Label1" .. "Label4", "Label8", "Label9"), the sound
    // "Label5", the video mode "Label6" and the scale "Label10", each on its stretched picture
    // ("p_op1" .. "p_op9"); the screen's title "Label7".
    QLabel *buttonColourTitle, *buttonEnterColourTitle, *buttonActivateColourTitle,
        *textActivateColourTitle, *soundTitle, *videoModeTitle, *textEnterColourTitle,
        *textAllColourTitle, *scaleTitle;
    QLabel* titleLabel;
    std::array<SkinPicture*, 9> titlePictures{}; // index 0 is "p_op1"
    // "p_ob1" .. "p_ob6": Button, ButtonEnter, ButtonActivate, TextActivate, TextEnter, TextAll.
    std::array<SkinPicture*, 6> colourSwatches{};
    SkinButton* soundButton;             // "l_ob7": sound on or off
    SkinButton* resolutionButton;        // "l_ob81"
    SkinButton* colourDepthButton;       // "l_ob82"
    SkinButton* fullScreenButton;        // "l_ob92": full screen or window
    SkinPicture* scaleSpinnerPicture;    // "p_ob91", under the spinner
    QSpinBox* scaleSpinner;              // "e_mash": the scale, shown as Scale - 100
    int scaleSpinnerLive = 0;            // whether the spinner takes input ("e_mashTag")
    SkinButton *okButton, *cancelButton; // "l_obok", "l_obcancel"

protected:
    void handleKey(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<SkinButton*> valueButtons() const {
        return {soundButton, resolutionButton, colourDepthButton, fullScreenButton};
    }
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
