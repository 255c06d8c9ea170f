// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sound on SDL2_mixer: one mixer channel per program channel, audio subsystem only.

#include "ui/sound_backend.h"

#include <array>
#include <atomic>

struct Mix_Chunk;

namespace kv {

class SdlSoundBackend final : public SoundBackend {
    Q_OBJECT
public:
    // Silent until openDevice(). Only one may exist.
    SdlSoundBackend();
    ~SdlSoundBackend() override;

    // Loads the mixer library and opens the audio device of the driver SDL chooses
    // (SDL_AUDIODRIVER names one). When either fails, the reason goes to stderr, the back end
    // stays silent and hasOutputDevice() is false.
    void openDevice() override;
    bool hasOutputDevice() const override { return open_; }
    bool open(Channel channel, const QString& path) override;
    QString openError() const override { return openError_; }
    void play(Channel channel) override;
    bool isPlaying(Channel channel) const override;
    void stop(Channel channel) override;
    void pause(Channel channel) override;
    void resume(Channel channel) override;
    void close(Channel channel) override;

private:
    static void channelFinished(int mixerChannel);
    void halt(Channel channel);

    bool deviceTried_ = false;
    bool open_ = false;
    QString openError_;
    std::array<Mix_Chunk*, kChannelCount> chunks_{};
    // Set while this back end halts a channel, so the mixer's report reads as "stopped".
    std::array<std::atomic<bool>, kChannelCount> halting_{};
};

} // namespace kv
