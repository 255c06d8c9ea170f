// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sound_backend.h"

namespace kv {

void SoundBackend::postPlaybackEnded(Channel channel, PlaybackEnd end, unsigned serial) {
    // A queued call even on the UI thread: the report must not run inside the stop or close
    // that caused it.
    QMetaObject::invokeMethod(
        this,
        [this, channel, end, serial] {
            if (serial == this->serial(channel) && onPlaybackEnded) onPlaybackEnded(channel, end);
        },
        Qt::QueuedConnection);
}

} // namespace kv
