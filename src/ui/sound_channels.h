// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's five sound channels and the operations every screen uses on them:
// `playSound` starts an effect or the music, `playClick` plays one of the three clicks, and the
// music loops until it is stopped. Files are looked up in the asset folder; with sound off or
// a file missing, every request is silently skipped; a file that cannot be decoded is skipped
// and named on stderr.
//
// Each channel carries a Tag, as the screens expect: playSound sets it to 1. The effects
// channel's Tag returns to 0 when its file ends or is stopped (so 1 means "an effect is
// sounding"); the music's Tag returns to 0 only through stopMusic() (1 means "music was
// started and not stopped").

#include "ui/sound_backend.h"

#include <QString>

#include <array>
#include <functional>

namespace kv {

// None: no click, for moves the program makes by itself.
enum class ClickKind { In, Out, Move, None };

class SoundChannels {
public:
    // `soundOn` reports the Sound setting at the moment of each request.
    SoundChannels(SoundBackend& backend, QString assetFolder, std::function<bool()> soundOn);

    void openDevice() { backend_.openDevice(); }
    bool hasOutputDevice() const { return backend_.hasOutputDevice(); }
    const QString& assetFolder() const { return assetFolder_; }

    // Opens "in.wav", "out.wav" and "klick.wav" on their click channels, each when it exists
    // and sound is on, so that a click starts without delay.
    void prepareClicks();

    // Opens `fileName` from the asset folder on the channel and plays it.
    void playSound(const QString& fileName, Channel channel);
    // Plays a click; one still sounding is not restarted.
    void playClick(ClickKind kind);

    int tag(Channel channel) const { return tags_[static_cast<int>(channel)]; }

    // Stops the music when its Tag is 1 and clears the Tag.
    void stopMusic();
    // Stops the effect when its Tag is 1 (the Space key's half of the job).
    void stopEffect();
    void pauseMusic();
    void resumeMusic();

    // Closes the five channels in the order the exit uses.
    void closeAll();

private:
    bool open(Channel channel, const QString& path);
    void playbackEnded(Channel channel, PlaybackEnd end);
    QString assetPath(const QString& fileName) const;

    SoundBackend& backend_;
    QString assetFolder_;
    std::function<bool()> soundOn_;
    std::array<int, kChannelCount> tags_{};
};

} // namespace kv
