// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sdl_sound_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cassert>

namespace kv {

namespace {

// The mixer's end-of-playback callback carries no user data.
std::atomic<SdlSoundBackend*> instance{nullptr};

} // namespace

SdlSoundBackend::SdlSoundBackend() {
    assert(instance.load() == nullptr);
    // Without this hint SDL takes over SIGINT and SIGTERM, and Ctrl+C no longer ends the
    // program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannelCount);
    open_ = true;
    instance = this;
    Mix_ChannelFinished(&SdlSoundBackend::channelFinished);
}

SdlSoundBackend::~SdlSoundBackend() {
    if (!open_) return;
    Mix_ChannelFinished(nullptr);
    instance = nullptr;
    for (int i = 0; i < kChannelCount; ++i)
        close(static_cast<Channel>(i));
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundBackend::channelFinished(int mixerChannel) {
    SdlSoundBackend* self = instance;
    if (!self || mixerChannel < 0 || mixerChannel >= kChannelCount) return;
    const auto channel = static_cast<Channel>(mixerChannel);
    const PlaybackEnd end =
        self->halting_[mixerChannel] ? PlaybackEnd::Stopped : PlaybackEnd::Completed;
    self->postPlaybackEnded(channel, end, self->serial(channel));
}

bool SdlSoundBackend::open(Channel channel, const QString& path) {
    if (!open_) return false;
    close(channel);
    chunks_[index(channel)] = Mix_LoadWAV(path.toLocal8Bit().constData());
    if (chunks_[index(channel)]) return true;
    openError_ = QString::fromUtf8(Mix_GetError());
    return false;
}

void SdlSoundBackend::play(Channel channel) {
    Mix_Chunk* chunk = open_ ? chunks_[index(channel)] : nullptr;
    if (chunk) Mix_PlayChannel(index(channel), chunk, 0);
}

bool SdlSoundBackend::isPlaying(Channel channel) const {
    return open_ && Mix_Playing(index(channel)) != 0;
}

void SdlSoundBackend::stop(Channel channel) {
    if (open_) halt(channel);
}

void SdlSoundBackend::pause(Channel channel) {
    if (open_) Mix_Pause(index(channel));
}

void SdlSoundBackend::resume(Channel channel) {
    if (open_) Mix_Resume(index(channel));
}

void SdlSoundBackend::close(Channel channel) {
    if (!open_) return;
    halt(channel);
    nextSerial(channel);
    if (Mix_Chunk*& chunk = chunks_[index(channel)]) {
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
}

void SdlSoundBackend::halt(Channel channel) {
    // Mix_HaltChannel reports the end synchronously on this thread.
    halting_[index(channel)] = true;
    Mix_HaltChannel(index(channel));
    halting_[index(channel)] = false;
}

} // namespace kv
