// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The frame every screen repeats: an 800 x 600 panel (`Panel1`) with the background picture
// `fon`, skinned buttons, show and hide operations, the screen active flag `paintEnabled`
// (skins are recoloured only while it is set), the close permission `canClose`, dragging the
// borderless window by any non-button control, and the Space key.
//
// A screen derives from ScreenFrame, builds its controls with the layout helpers in design
// pixels (800 x 600) and implements on() and off(). The frame knows no other screen: moving
// from one screen to another is the application's screen host's job.

#include "ui/fonts.h"
#include "ui/skin_button.h"

#include <QWidget>

#include <QList>
#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

namespace kv {

struct PlatformContext;
class ScreenHost;
class SkinPicture;

// Colours of the layouts, as settings colour values.
inline constexpr std::int64_t kScreenBackground = 6299648; // RGB 0, 32, 96
inline constexpr std::int64_t kGold = 644095;
inline constexpr std::int64_t kWhite = 16777215;
inline constexpr std::int64_t kBarBlue = 16676864;

class ScreenFrame : public QWidget {
    Q_OBJECT
public:
    ScreenFrame(PlatformContext& platform, ScreenHost& host);

    PlatformContext& platform() const { return platform_; }
    ScreenHost& host() const { return host_; }
    QWidget* panel() const { return panel_; }
    SkinPicture* fon() const { return fon_; }

    // The screen's show and hide operations.
    virtual void on() = 0;
    virtual void off() = 0;
    // The answer to a close request from outside.
    virtual bool formCloseQuery() const { return canClose; }

    bool paintEnabled = false;
    bool canClose = true;

    // The recolouring operations; both do nothing while paintEnabled is false.
    void recolour(SkinPicture* picture, std::int64_t colour, QPoint at);
    void fillBlack(SkinPicture* picture, std::int64_t colour, QPoint at);

    // Scales the screen by m/d (every control and font; see rescale.h).
    void rescale(int m, int d);

protected:
    // --- Layout helpers: rectangles in design pixels on the panel. ---
    // A label; a rect of width 0 sizes the label to its text. Wrapping when `wrap`.
    QLabel* addLabel(const char* name, const QRect& rect, const QString& text, int pixelSize,
                     std::int64_t colour, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop,
                     const char* family = kLayoutFont);
    // A one-line label whose whole text always shows, in a smaller font when it is too wide.
    QLabel* addFittedLine(const char* name, const QRect& rect, int pixelSize, std::int64_t colour);
    // A column of a table: `rows` lines of text in rows of equal height (see table_column.h).
    QLabel* addTableColumn(const char* name, const QRect& rect, int rows, int pixelSize,
                           std::int64_t colour, Qt::Alignment align = Qt::AlignLeft);
    SkinPicture* addPicture(const char* name, const QRect& rect);
    // A skinned button: the picture p_<id> at pictureRect with the caption l_<id> over it.
    SkinButton* addButton(const char* id, const QRect& captionRect, const QRect& pictureRect,
                          const QString& text, const QString& hint, int pixelSize = 27);
    // A solid bar (decorations, grid lines).
    QWidget* addBar(const QRect& rect, std::int64_t colour = kBarBlue);
    // A sunken frame around a group of controls.
    QFrame* addBevel(const char* name, const QRect& rect);
    // Entry fields: 16 px white text on the screen's background colour.
    QComboBox* addComboBox(const char* name, const QRect& rect, bool editable);
    // Shows "*" for each character, without a border.
    QLineEdit* addPasswordField(const char* name, const QRect& rect);

    // --- Pieces of the show and hide operations. ---
    // Full-screen mode: the window covers the display and the panel stands centred.
    void placeForDisplayMode();
    // Loads `bitmap` into each button's picture (when the file exists) and recolours it with
    // Button at `fillPoint`.
    void showSkins(const QList<SkinButton*>& buttons, const QString& bitmap, QPoint fillPoint);
    // Releases each picture whose asset file exists.
    void releaseSkins(const QList<SkinPicture*>& pictures, const QString& bitmap);
    void loadBackground();
    void releaseBackground();
    static void setTags(const QList<SkinButton*>& buttons, int tag);
    static void setColour(const QList<QLabel*>& labels, std::int64_t colour);

    // Keys of the screen; the default handles Space (skip the pause, stop the effect).
    virtual void formKeyDown(QKeyEvent* event);
    void skipPauseAndEffect();

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* placeLabel(QLabel* label, const char* name, const QRect& rect, int pixelSize,
                       std::int64_t colour, Qt::Alignment align, const char* family);

    PlatformContext& platform_;
    ScreenHost& host_;
    QWidget* panel_;
    SkinPicture* fon_;
    // The manual drag, when the platform cannot move the window itself.
    bool dragging_ = false;
    QPoint dragOffset_;
};

} // namespace kv
