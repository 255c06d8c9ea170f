// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/skin_button.h"

#include "ui/colour_value.h"
#include "ui/platform_context.h"
#include "ui/screen_frame.h"
#include "ui/sound_channels.h"

#include <QMouseEvent>

namespace kv {

SkinButton::SkinButton(ScreenFrame& screen, SkinPicture* picture, QWidget* parent)
    : QLabel(parent)
    , screen_(screen)
    , picture_(picture) {
    setTextFormat(Qt::PlainText); // the answers are shown on buttons: never read as markup
    setAlignment(Qt::AlignCenter);
}

void SkinButton::click() {
    if (live()) emit clicked();
}

void SkinButton::setCaptionColour(std::int64_t colourValue) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colourFromValue(colourValue));
    setPalette(p);
}

void SkinButton::showLook(std::int64_t caption, std::int64_t body) {
    setCaptionColour(caption);
    screen_.recolour(picture_, body, look_.fillPoint);
}

void SkinButton::enterEvent(QEnterEvent*) {
    if (!live()) return;
    const Settings& s = screen_.platform().settings;
    if (standardLook_) {
        screen_.platform().sound->playklk(ClickKind::Move);
        showLook(s.TextEnter, s.ButtonEnter);
    }
    emit entered();
}

void SkinButton::leaveEvent(QEvent*) {
    if (!live()) return;
    const Settings& s = screen_.platform().settings;
    if (standardLook_) showLook(s.TextActivate, s.Button);
    emit left();
}

void SkinButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    clicks_.completesClick(*event, rect()); // a press or a double-click's second press
    if (!live()) return;
    const Settings& s = screen_.platform().settings;
    if (standardLook_ && look_.pressedLook) showLook(s.TextEnter, s.ButtonActivate);
    emit pressed(event->button());
}

void SkinButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click is a press like the first; only its release is no
    // click.
    mousePressEvent(event);
}

void SkinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (clicks_.completesClick(*event, rect())) click();
}

} // namespace kv
