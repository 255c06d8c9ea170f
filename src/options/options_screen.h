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

    void on() override;
    void off() override;

    // Each control's name in the screen's design is its objectName, quoted here.
    // Row titles: the six colours ("Label1" .. "Label4", "Label8", "Label9"), the sound
    // "Label5", the video mode "Label6" and the scale "Label10", each on its stretched picture
    // ("p_op1" .. "p_op9"); the screen's title "Label7".
    QLabel *buttonColourCaption, *buttonEnterColourCaption, *buttonActivateColourCaption,
        *textActivateColourCaption, *soundCaption, *videoModeCaption, *textEnterColourCaption,
        *textAllColourCaption, *scaleCaption;
    QLabel* titleLabel;
    std::array<SkinPicture*, 9> captionPictures{}; // index 0 is "p_op1"
    // "p_ob1" .. "p_ob6": Button, ButtonEnter, ButtonActivate, TextActivate, TextEnter, TextAll.
    std::array<SkinPicture*, 6> colourSwatches{};
    // The value buttons: sound "l_ob7", resolution "l_ob81", colour depth "l_ob82", full
    // screen "l_ob92"; the scale spinner "e_mash" on its picture "p_ob91".
    SkinButton *soundButton, *resolutionButton, *colourDepthButton, *fullScreenButton;
    SkinPicture* scaleSpinnerPicture;
    QSpinBox* scaleSpinner;
    int scaleSpinnerLive = 0; // whether the spinner takes input ("e_mashTag" in the design)
    SkinButton *okButton, *cancelButton; // "l_obok", "l_obcancel"

protected:
    void handleKey(QKeyEvent* event) override;

private:
    QList<SkinButton*> valueButtons() const {
        return {soundButton, resolutionButton, colourDepthButton, fullScreenButton};
    }
    void setLive(int tag);
};

} // namespace kv
