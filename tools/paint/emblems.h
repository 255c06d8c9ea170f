// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "style.h"

#include <QPainter>
#include <QPointF>

namespace kv::paint {

// Gold and chrome symbols drawn into a square of the given radius around a centre.
enum class Emblem {
    QuestionMark,
    Globe,
    Book,
    Note,
    Hourglass,
    Atom,
    Microphone,
    Lightbulb,
    Stopwatch,
    Trophy,
    Crown,
    Medal,
    Shield,
    Star,
    Coins,
};

void paintEmblem(QPainter& painter, const Style& style, Emblem emblem, const QPointF& centre,
                 qreal radius);

} // namespace kv::paint
