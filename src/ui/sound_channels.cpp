// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sound_channels.h"

#include "ui/asset_problems.h"

#include <QDir>
#include <QFileInfo>

namespace kv {

namespace {

// One entry ties a click kind to the channel it plays on and the file opened there; both
// prepareClicks and playClick walk this table, so a kind with no entry, such as None, plays
// nothing.
struct ClickFile {
    ClickKind kind;
    Channel channel;
    const char* fileName;
};

// Start-up opens them in this order.
constexpr ClickFile kClicks[] = {
    {ClickKind::In, Channel::ClickIn, "in.wav"},
    {ClickKind::Out, Channel::ClickOut, "out.wav"},
    {ClickKind::Move, Channel::Move, "klick.wav"},
};

} // namespace

SoundChannels::SoundChannels(SoundBackend& backend, QString assetFolder,
                             std::function<bool()> soundOn)
    : backend_(backend)
    , assetFolder_(std::move(assetFolder))
    , soundOn_(std::move(soundOn)) {
    // Every end of playback the backend reports reaches playbackEnded; the lambda captures this,
    // so the backend must not call it once this object is gone.
    backend_.onPlaybackEnded = [this](Channel channel, PlaybackEnd end) {
        playbackEnded(channel, end);
    };
}

QString SoundChannels::assetPath(const QString& fileName) const {
    return QDir(assetFolder_).filePath(fileName);
}

// Returns whether the backend opened the file; a failure is reported only while an output device
// exists.
bool SoundChannels::open(Channel channel, const QString& path) {
    if (backend_.open(channel, path)) return true;
    // Without a device nothing opens; a file that does not decode is named on stderr, and its
    // channel stays silent.
    if (backend_.hasOutputDevice())
        reportUnusableAsset(path, "sound not played", backend_.openError());
    return false;
}

void SoundChannels::prepareClicks() {
    for (const ClickFile& click : kClicks) {
        const QString path = assetPath(QString::fromLatin1(click.fileName));
        // The file's existence is checked first and soundOn_ is asked for each file, so with sound
        // off nothing is opened; a failed open is reported and the loop goes on to the next click.
        if (QFileInfo::exists(path) && soundOn_()) open(click.channel, path);
    }
}

void SoundChannels::playSound(const QString& fileName, Channel channel) {
    if (!soundOn_()) return;
    const QString path = assetPath(fileName);
    if (!QFileInfo::exists(path)) return;
    // The Tag is set before the open, so it reads 1 even when the file then fails to open; for
    // Effects it returns to 0 only in playbackEnded.
    tags_[static_cast<int>(channel)] = 1;
    if (open(channel, path)) backend_.play(channel);
}

void SoundChannels::playClick(ClickKind kind) {
    if (!soundOn_()) return;
    for (const ClickFile& click : kClicks) {
        if (click.kind != kind) continue;
        // Clicks play from the channel prepareClicks opened, without reopening it; a missing click
        // file ends the whole call.
        if (!QFileInfo::exists(assetPath(QString::fromLatin1(click.fileName)))) return;
        if (!backend_.isPlaying(click.channel)) backend_.play(click.channel);
    }
}

void SoundChannels::stopMusic() {
    int& musicTag = tags_[static_cast<int>(Channel::Music)];
    // Only a Tag of 1, set by playSound, lets the stop through, so a call with no music started
    // leaves the backend untouched.
    if (musicTag != 1) return;
    backend_.stop(Channel::Music);
    musicTag = 0;
}

void SoundChannels::stopEffect() {
    // Unlike stopMusic this leaves the Tag alone; it is cleared only in playbackEnded, on any end
    // reported for the Effects channel.
    if (tag(Channel::Effects) == 1) backend_.stop(Channel::Effects);
}

void SoundChannels::pauseMusic() {
    backend_.pause(Channel::Music);
}

void SoundChannels::resumeMusic() {
    backend_.resume(Channel::Music);
}

void SoundChannels::closeAll() {
    for (Channel channel :
         {Channel::ClickOut, Channel::ClickIn, Channel::Move, Channel::Effects, Channel::Music}) {
        backend_.close(channel);
    }
}

// The Effects Tag clears on any kind of end; Music is played again only after a Completed end,
// which makes the loop, so an end of another kind leaves it silent; other channels are ignored.
void SoundChannels::playbackEnded(Channel channel, PlaybackEnd end) {
    if (channel == Channel::Effects) {
        tags_[static_cast<int>(Channel::Effects)] = 0;
    } else if (channel == Channel::Music && end == PlaybackEnd::Completed) {
        backend_.play(Channel::Music);
    }
}

} // namespace kv
