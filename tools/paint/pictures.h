// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "style.h"

#include <QDir>
#include <QPainter>

namespace kv::paint {

// The sixteen pictures of the screens: buttons, game icons, vote chart, background, logo.
void paintSkin(const Style& style, const QDir& out);

// The emblem of the logo and the icon: four diamonds, one per answer, in a gold ring; the
// answer letters on them when asked (they blur into noise at icon sizes).
void paintAnswerEmblem(QPainter& painter, const Style& style, const QPointF& centre, qreal radius,
                       bool withLetters = true);

// The program's icon at the theme's sizes, "<size>.png" each.
void paintIcons(const Style& style, const QDir& out);

// The studio logo (emblem and title) on a picture of any size; the shop's wallpapers use it.
QImage logoPicture(const Style& style, QSize size);

// The pictures beside the questions and the number file that counts them.
void paintQuestionPictures(const Style& style, const QDir& out);

// The pictures sold in the shop; each present gets its own folder under out.
void paintPresents(const Style& style, const QDir& out);

} // namespace kv::paint
