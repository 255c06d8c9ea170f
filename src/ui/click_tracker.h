// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which mouse releases on a control are clicks. A double-click is one intent of the player,
// not two: the platform reports its second press as a double-click event, and the release
// that follows that press is no click. Without this, a habitual double-click on an answer
// would both raise the host's doubt and overrule it.

#include <QRect>

class QEvent;

namespace kv {

class ClickTracker {
public:
    // Feed it every mouse event of the control; true when `event` completes a click: a
    // release of the left button inside `area` that does not end a double-click's second press.
    bool completesClick(const QEvent& event, const QRect& area);

private:
    bool secondPress_ = false;
};

} // namespace kv
