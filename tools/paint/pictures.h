#pragma once

#include "style.h"

#include <QDir>

namespace kv::paint {

// The sixteen pictures of the screens: buttons, game icons, vote chart, background, logo.
void paintSkin(const Style& style, const QDir& out);

// The studio logo (emblem and title) on a picture of any size; the shop's wallpapers use it.
QImage logoPicture(const Style& style, QSize size);

// The pictures beside the questions and the number file that counts them.
void paintQuestionPictures(const Style& style, const QDir& out);

// The pictures sold in the shop; each present gets its own folder under out.
void paintPresents(const Style& style, const QDir& out);

} // namespace kv::paint
