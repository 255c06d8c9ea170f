// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/click_tracker.h"

#include <QMouseEvent>

#include <utility>

namespace kv {

bool ClickTracker::completesClick(const QEvent& event, const QRect& area) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        // A fresh press clears the flag, so the release after an ordinary press can count as a
        // click.
        secondPress_ = false;
        return false;
    case QEvent::MouseButtonDblClick:
        secondPress_ = true;
        return false;
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        // The exchange reads and resets the flag in one step. Example: press, release (click),
        // double-click, release (no click), press, release (click).
        const bool second = std::exchange(secondPress_, false);
        return !second && mouse.button() == Qt::LeftButton &&
               area.contains(mouse.position().toPoint());
    }
    default:
        return false;
    }
}

} // namespace kv
