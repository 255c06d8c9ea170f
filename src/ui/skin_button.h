// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The skinned text button: a caption label (named l_ + id) lying over a picture (p_ + id)
// that shows a button bitmap. The caption receives the pointer; the picture's body is
// recoloured by flood fill in the colours of the settings.
//
// The caption's tag is the button's live flag: only tag 1 reacts. With another tag, entry,
// leave and press change nothing and play nothing, and click() returns at once; keys that
// stand for a button call click() and so obey the same flag.
//
// A double-click counts as one click (see click_tracker.h).
//
// The standard look (entry: "move" click, TextEnter over ButtonEnter; leave: TextActivate
// over Button; press: TextEnter over ButtonActivate) can be switched off for a screen that
// draws its buttons its own way; the signals are emitted either way, only while live.

#include "ui/click_tracker.h"

#include <QLabel>
#include <QPoint>

namespace kv {

class ScreenFrame;
class SkinPicture;

class SkinButton : public QLabel {
    Q_OBJECT
public:
    // How the standard look recolours the picture.
    struct Look {
        QPoint fillPoint{100, 25}; // surface-fill point on entry, leave and press
        bool pressedLook = true;   // false: a press shows no pressed colours
    };

    SkinButton(ScreenFrame& screen, SkinPicture* picture, QWidget* parent);

    SkinPicture* picture() const { return picture_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    bool live() const { return tag_ == 1; }

    void setLook(const Look& look) { look_ = look; }
    const Look& look() const { return look_; }
    // Off: the screen draws the states itself from the signals.
    void setStandardLook(bool on) { standardLook_ = on; }

    // The click: emits clicked() when the button is live.
    void click();

    // Caption colour (a settings colour value).
    void setCaptionColour(std::int64_t colourValue);

signals:
    void entered();
    void left();
    void pressed(Qt::MouseButton button);
    void clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showLook(std::int64_t caption, std::int64_t body);

    ScreenFrame& screen_;
    SkinPicture* picture_;
    int tag_ = 0;
    Look look_;
    bool standardLook_ = true;
    ClickTracker clicks_;
};

} // namespace kv
