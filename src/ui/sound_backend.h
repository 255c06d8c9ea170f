// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The seam between the program's five sound channels and whatever plays wave files.
// SdlSoundBackend plays them; tests substitute a recording back end.

#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <functional>

namespace kv {

// The five players: three click channels opened once, the effects channel and the music.
enum class Channel { ClickIn, ClickOut, Move, Effects, Music };
inline constexpr int kChannelCount = 5;

enum class PlaybackEnd {
    Completed, // the file played to its end
    Stopped,   // stop() or close() cut it off
};

class SoundBackend : public QObject {
    Q_OBJECT
public:
    // Told on the UI thread when playback of the file last opened on a channel ends. Ends of
    // a file that has since been replaced are not reported.
    std::function<void(Channel, PlaybackEnd)> onPlaybackEnded;

    // Opens the output device once; slow (it may load libraries), so start-up calls it on its
    // worker thread, before anything else uses the back end. Back ends that are ready from
    // their construction do nothing.
    virtual void openDevice() {}
    // True when a working output device exists; without one every operation does nothing.
    virtual bool hasOutputDevice() const = 0;
    // Opens a file on the channel, closing what it held. False when it cannot be read.
    virtual bool open(Channel channel, const QString& path) = 0;
    // Why the last failed open failed, as the decoder puts it.
    virtual QString openError() const { return {}; }
    // Plays the open file from its beginning.
    virtual void play(Channel channel) = 0;
    // True while the channel sounds (a paused channel counts as sounding).
    virtual bool isPlaying(Channel channel) const = 0;
    virtual void stop(Channel channel) = 0;
    virtual void pause(Channel channel) = 0;
    virtual void resume(Channel channel) = 0;
    virtual void close(Channel channel) = 0;

protected:
    // Any thread: hands the end of playback to the UI thread. `serial` is the channel's
    // serial() when the playback ended.
    void postPlaybackEnded(Channel channel, PlaybackEnd end, unsigned serial);
    // Each open or close of a channel starts a new serial, so late reports of the earlier file
    // are dropped.
    unsigned serial(Channel channel) const { return serials_[index(channel)]; }
    void nextSerial(Channel channel) { ++serials_[index(channel)]; }
    static int index(Channel channel) { return static_cast<int>(channel); }

private:
    std::array<std::atomic<unsigned>, kChannelCount> serials_{};
};

} // namespace kv
