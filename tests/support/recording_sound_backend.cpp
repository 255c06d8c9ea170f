// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_sound_backend.h"

#include <QFileInfo>

namespace kv::test {

QString RecordingSoundBackend::name(Channel channel) {
    // Names are looked up by index(channel), so their order has to match the order index gives the
    // channels.
    static const char* const names[] = {"ClickIn", "ClickOut", "Move", "Effects", "Music"};
    return QString::fromLatin1(names[index(channel)]);
}

bool RecordingSoundBackend::open(Channel channel, const QString& path) {
    // Without a device nothing is opened or recorded, and open reports failure.
    if (!device) return false;
    // Closing first means any previous file's close line comes before this open line. It also
    // clears the playing flag and advances the channel's serial.
    close(channel);
    // Only the file name is kept, so an open of a full path records a line such as open Effects
    // exit.wav.
    files_[index(channel)] = QFileInfo(path).fileName();
    calls << QStringLiteral("open %1 %2").arg(name(channel), files_[index(channel)]);
    return true;
}

void RecordingSoundBackend::play(Channel channel) {
    // Playing a channel with no open file, or without a device, does nothing and records no call
    // line.
    if (!device || files_[index(channel)].isEmpty()) return;
    calls << QStringLiteral("play %1").arg(name(channel));
    played << name(channel) + ' ' + files_[index(channel)];
    playing_[index(channel)] = true;
}

bool RecordingSoundBackend::isPlaying(Channel channel) const {
    return playing_[index(channel)];
}

void RecordingSoundBackend::stop(Channel channel) {
    calls << QStringLiteral("stop %1").arg(name(channel));
    // Only a channel that was playing posts a Stopped end, with the channel's current serial.
    // Stopping an idle channel only records the call.
    if (playing_[index(channel)]) postPlaybackEnded(channel, PlaybackEnd::Stopped, serial(channel));
    playing_[index(channel)] = false;
}

void RecordingSoundBackend::pause(Channel channel) {
    calls << QStringLiteral("pause %1").arg(name(channel));
}

void RecordingSoundBackend::resume(Channel channel) {
    calls << QStringLiteral("resume %1").arg(name(channel));
}

void RecordingSoundBackend::close(Channel channel) {
    // Closing a channel that has no file records nothing and leaves the serial unchanged.
    if (files_[index(channel)].isEmpty()) return;
    calls << QStringLiteral("close %1").arg(name(channel));
    playing_[index(channel)] = false;
    files_[index(channel)].clear();
    nextSerial(channel);
}

void RecordingSoundBackend::finish(Channel channel) {
    // A channel that is not playing posts nothing, so a second finish after one play gives no
    // second end report.
    if (!playing_[index(channel)]) return;
    playing_[index(channel)] = false;
    postPlaybackEnded(channel, PlaybackEnd::Completed, serial(channel));
}

} // namespace kv::test
