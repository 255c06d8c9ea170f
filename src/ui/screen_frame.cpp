// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screen_frame.h"

#include "ui/colour_value.h"
#include "ui/display_modes.h"
#include "ui/fitted_line.h"
#include "ui/pause_service.h"
#include "ui/platform_context.h"
#include "ui/rescale.h"
#include "ui/screen_host.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"
#include "ui/table_column.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QWindow>

namespace kv {

namespace {

// A plain child QWidget does not paint its Window colour by itself; without auto-fill the
// background colour would not show.
void setBackground(QWidget* widget, std::int64_t colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colourFromValue(colour));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

// Password fields show "*" for each character.
class StarPasswordStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // QLineEdit in Password mode draws whichever character this hint returns, so each
        // character shows as a star.
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* starPasswordStyle() {
    // Built once, on the first call, and shared by every password field; parenting it to the
    // application instance deletes it with the application, so an application object must exist by
    // the first call.
    static QStyle* const style = [] {
        auto* created = new StarPasswordStyle;
        created->setParent(QCoreApplication::instance());
        return created;
    }();
    return style;
}

QFont layoutFont(const char* family, int pixelSize) {
    // The family is looked up by name, so the substitutes installed by installFontSubstitutes
    // apply here.
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

ScreenFrame::ScreenFrame(PlatformContext& platform, ScreenHost& host)
    : platform_(platform)
    , host_(host)
    , panel_(new QWidget(this))
    , fon_(new SkinPicture(panel_)) {
    // Strong focus lets the frame receive key presses, so Space reaches keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setBackground(this, kScreenBackground);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setGeometry(0, 0, 800, 600);
    setBackground(panel_, kScreenBackground);
    panel_->hide();
    fon_->setObjectName(QStringLiteral("fon"));
    fon_->setGeometry(0, 0, 800, 600);
    // The frame is registered with the host only after the panel and background are set up.
    host.addScreen(this);
}

void ScreenFrame::recolour(SkinPicture* picture, std::int64_t colour, QPoint at) {
    // While paintEnabled is false, pictures keep the colours they have.
    if (paintEnabled) picture->fillSurface(colourFromValue(colour), at);
}

void ScreenFrame::fillBlack(SkinPicture* picture, std::int64_t colour, QPoint at) {
    if (paintEnabled) picture->fillBlackArea(colourFromValue(colour), at);
}

void ScreenFrame::rescale(int m, int d) {
    rescaleScreen(*this, m, d);
    // The controls grow or shrink; the window stays as it is.
    setGeometry(host_.rect());
}

QLabel* ScreenFrame::addLabel(const char* name, const QRect& rect, const QString& text,
                              int pixelSize, std::int64_t colour, Qt::Alignment align,
                              const char* family) {
    return placeLabel(new QLabel(text, panel_), name, rect, pixelSize, colour, align, family);
}

QLabel* ScreenFrame::addFittedLine(const char* name, const QRect& rect, int pixelSize,
                                   std::int64_t colour) {
    return placeLabel(new FittedLine(panel_), name, rect, pixelSize, colour,
                      Qt::AlignLeft | Qt::AlignTop, kLayoutFont);
}

QLabel* ScreenFrame::addTableColumn(const char* name, const QRect& rect, int rows, int pixelSize,
                                    std::int64_t colour, Qt::Alignment align) {
    return placeLabel(new TableColumn(rows, panel_), name, rect, pixelSize, colour, align,
                      kLayoutFont);
}

QLabel* ScreenFrame::placeLabel(QLabel* label, const char* name, const QRect& rect, int pixelSize,
                                std::int64_t colour, Qt::Alignment align, const char* family) {
    label->setObjectName(QString::fromLatin1(name));
    // Names, questions and answers come from users and files: never read them as markup.
    label->setTextFormat(Qt::PlainText);
    // The font is set before sizing, so a label sized to its text is measured in the layout font.
    label->setFont(layoutFont(family, pixelSize));
    label->setAlignment(align);
    // Text colour goes through the WindowText role, as setColour sets it.
    setColour({label}, colour);
    // A width of 0 sizes the label to its text, and a positive height then replaces the fitted
    // height: (10, 20, 0, 30) puts the label at (10, 20), as wide as its text and 30 high.
    if (rect.width() == 0) {
        // Sized to its text, as a label without a given width is.
        label->adjustSize();
        label->move(rect.topLeft());
        if (rect.height() > 0) label->resize(label->width(), rect.height());
    } else {
        label->setGeometry(rect);
    }
    return label;
}

SkinPicture* ScreenFrame::addPicture(const char* name, const QRect& rect) {
    auto* picture = new SkinPicture(panel_);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setGeometry(rect);
    return picture;
}

SkinButton* ScreenFrame::addButton(const char* id, const QRect& captionRect,
                                   const QRect& pictureRect, const QString& text,
                                   const QString& hint, int pixelSize) {
    // The picture is created before the button, so the button, the later sibling, stacks above it;
    // the id "ok" names them "p_ok" and "l_ok".
    SkinPicture* picture = addPicture(("p_" + std::string(id)).c_str(), pictureRect);
    picture->setTransparent(true);
    auto* button = new SkinButton(*this, picture, panel_);
    button->setObjectName(QStringLiteral("l_") + QString::fromLatin1(id));
    button->setFont(layoutFont(kLayoutFont, pixelSize));
    button->setText(text);
    button->setToolTip(hint);
    button->setCaptionColour(kGold);
    button->setGeometry(captionRect);
    return button;
}

QWidget* ScreenFrame::addBar(const QRect& rect, std::int64_t colour) {
    auto* bar = new QWidget(panel_);
    bar->setObjectName(QStringLiteral("Shape"));
    bar->setGeometry(rect);
    setBackground(bar, colour);
    return bar;
}

QFrame* ScreenFrame::addBevel(const char* name, const QRect& rect) {
    auto* bevel = new QFrame(panel_);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    QPalette p = bevel->palette();
    p.setColor(QPalette::Dark, QColor(0, 16, 48));
    p.setColor(QPalette::Light, QColor(160, 176, 208));
    bevel->setPalette(p);
    bevel->setGeometry(rect);
    // The bevel is lowered first and the background after it, so fon_ ends up beneath the bevel at
    // the bottom of the panel.
    bevel->lower();
    fon_->lower();
    return bevel;
}

namespace {

void styleEntryField(QWidget* field, const char* name, const QRect& rect) {
    field->setObjectName(QString::fromLatin1(name));
    field->setFont(layoutFont(kLayoutFont, 16));
    QPalette p = field->palette();
    // Entry fields take the screen's background in every fill role and white in every text role,
    // so they match the surrounding panel.
    for (auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) {
        p.setColor(role, colourFromValue(kScreenBackground));
    }
    for (auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        p.setColor(role, Qt::white);
    }
    field->setPalette(p);
    field->setGeometry(rect);
}

} // namespace

QComboBox* ScreenFrame::addComboBox(const char* name, const QRect& rect, bool editable) {
    auto* box = new QComboBox(panel_);
    box->setEditable(editable);
    styleEntryField(box, name, rect);
    return box;
}

QLineEdit* ScreenFrame::addPasswordField(const char* name, const QRect& rect) {
    auto* field = new QLineEdit(panel_);
    field->setEchoMode(QLineEdit::Password);
    field->setFrame(false);
    // Every password field shares the one star style.
    field->setStyle(starPasswordStyle());
    styleEntryField(field, name, rect);
    return field;
}

void ScreenFrame::placeForDisplayMode() {
    // Nothing moves in a window; in full-screen mode the panel goes to panelLeft and panelTop, so
    // moveform must have set them for the current resolution.
    if (!platform_.settings.FullScreen) return;
    host_.coverDisplay(platform_.display->currentResolution());
    panel_->move(platform_.panelLeft, platform_.panelTop);
}

void ScreenFrame::showSkins(const QList<SkinButton*>& buttons, const QString& bitmap,
                            QPoint fillPoint) {
    for (SkinButton* button : buttons) {
        // The bitmap is loaded only when the file exists, but recolouring happens either way, so a
        // missing file leaves the picture's current image to be recoloured.
        if (platform_.assetExists(bitmap)) button->picture()->load(platform_.asset(bitmap));
        recolour(button->picture(), platform_.settings.Button, fillPoint);
    }
}

void ScreenFrame::releaseSkins(const QList<SkinPicture*>& pictures, const QString& bitmap) {
    // Release has the same condition as loading in showSkins: a file that does not exist was never
    // loaded, so nothing is released.
    if (!platform_.assetExists(bitmap)) return;
    for (SkinPicture* picture : pictures)
        picture->release();
}

void ScreenFrame::loadBackground() {
    if (platform_.assetExists(QStringLiteral("fon.jpg"))) fon_->load(platform_.asset("fon.jpg"));
}

void ScreenFrame::releaseBackground() {
    releaseSkins({fon_}, QStringLiteral("fon.jpg"));
}

void ScreenFrame::setTags(const QList<SkinButton*>& buttons, int tag) {
    for (SkinButton* button : buttons)
        button->setTag(tag);
}

void ScreenFrame::setColour(const QList<QLabel*>& labels, std::int64_t colour) {
    for (QLabel* label : labels) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colourFromValue(colour));
        label->setPalette(p);
    }
}

void ScreenFrame::skipPauseAndEffect() {
    platform_.pause->requestSkip();
    // Space ends the innermost running pause, or the next one when none runs, and stops the sound
    // effect.
    platform_.sound->stopEffect();
}

void ScreenFrame::formKeyDown(QKeyEvent* event) {
    // Only Space is handled here; other keys do nothing at this level.
    if (event->key() == Qt::Key_Space) skipPauseAndEffect();
}

void ScreenFrame::keyPressEvent(QKeyEvent* event) {
    formKeyDown(event);
}

void ScreenFrame::mousePressEvent(QMouseEvent* event) {
    // Presses that no control took (the background, pictures, bars, static labels) drag the
    // borderless window, except in full-screen mode.
    if (platform_.settings.FullScreen) return;
    // The window manager's own move is tried first. When no window handle exists or
    // startSystemMove fails, the frame drags the window itself: a press at global (300, 200) with
    // the host at (100, 50) keeps the offset (200, 150).
    QWindow* window = host_.windowHandle();
    if (window && window->startSystemMove()) return;
    dragging_ = true;
    dragOffset_ = event->globalPosition().toPoint() - host_.pos();
}

void ScreenFrame::mouseMoveEvent(QMouseEvent* event) {
    // In that manual drag a move to (310, 205) places the host at (110, 55), keeping the grabbed
    // point under the cursor.
    if (dragging_) host_.move(event->globalPosition().toPoint() - dragOffset_);
}

void ScreenFrame::mouseReleaseEvent(QMouseEvent*) {
    // Releasing the button ends the manual drag, so later moves no longer move the window.
    dragging_ = false;
}

} // namespace kv
