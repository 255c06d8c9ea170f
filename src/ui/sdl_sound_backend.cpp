// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sdl_sound_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QLibrary>

#include <cassert>
#include <cstdio>
#include <utility>

namespace kv {

namespace {

// The mixer and SDL, looked up in the loaded library. They are loaded when the device opens,
// not with the program: with their dependencies they are some forty libraries, whose loading
// would hold up the first window.
struct Mixer {
    decltype(&SDL_SetHint) setHint;
    decltype(&SDL_InitSubSystem) initSubSystem;
    decltype(&SDL_QuitSubSystem) quitSubSystem;
    decltype(&SDL_GetError) getError;
    decltype(&Mix_OpenAudio) openAudio;
    decltype(&Mix_CloseAudio) closeAudio;
    decltype(&Mix_AllocateChannels) allocateChannels;
    decltype(&Mix_ChannelFinished) channelFinished;
    decltype(&Mix_LoadWAV) loadWav;
    decltype(&Mix_FreeChunk) freeChunk;
    decltype(&Mix_PlayChannel) playChannel;
    decltype(&Mix_Playing) playing;
    decltype(&Mix_Pause) pause;
    decltype(&Mix_Resume) resume;
    decltype(&Mix_HaltChannel) haltChannel;
};

template <typename Function>
bool resolve(QLibrary& library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

// The mixer's library (with SDL, on which it depends) stays loaded to the end of the program.
// Null, with the reason on stderr, when it cannot be loaded.
const Mixer* loadMixer() {
    static Mixer mixer;
    QLibrary library(QStringLiteral("SDL2_mixer-2.0"), 0);
    const bool found = library.load() && resolve(library, "SDL_SetHint", mixer.setHint) &&
                       resolve(library, "SDL_InitSubSystem", mixer.initSubSystem) &&
                       resolve(library, "SDL_QuitSubSystem", mixer.quitSubSystem) &&
                       resolve(library, "SDL_GetError", mixer.getError) &&
                       resolve(library, "Mix_OpenAudio", mixer.openAudio) &&
                       resolve(library, "Mix_CloseAudio", mixer.closeAudio) &&
                       resolve(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
                       resolve(library, "Mix_ChannelFinished", mixer.channelFinished) &&
                       resolve(library, "Mix_LoadWAV", mixer.loadWav) &&
                       resolve(library, "Mix_FreeChunk", mixer.freeChunk) &&
                       resolve(library, "Mix_PlayChannel", mixer.playChannel) &&
                       resolve(library, "Mix_Playing", mixer.playing) &&
                       resolve(library, "Mix_Pause", mixer.pause) &&
                       resolve(library, "Mix_Resume", mixer.resume) &&
                       resolve(library, "Mix_HaltChannel", mixer.haltChannel);
    if (found) return &mixer;
    std::fprintf(stderr, "kvadrella: no sound: %s\n", qPrintable(library.errorString()));
    return nullptr;
}

const Mixer* mixer = nullptr; // set by the open device

// The mixer's end-of-playback callback carries no user data.
std::atomic<SdlSoundBackend*> instance{nullptr};

} // namespace

SdlSoundBackend::SdlSoundBackend() {
    assert(instance.load() == nullptr);
}

void SdlSoundBackend::openDevice() {
    if (std::exchange(deviceTried_, true)) return;
    mixer = loadMixer();
    if (!mixer) return;
    // Without this hint SDL takes over SIGINT and SIGTERM, and Ctrl+C no longer ends the
    // program.
    mixer->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (mixer->initSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "kvadrella: no sound: %s\n", mixer->getError());
        return;
    }
    if (mixer->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        std::fprintf(stderr, "kvadrella: no sound: %s\n", mixer->getError());
        mixer->quitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer->allocateChannels(kChannelCount);
    open_ = true;
    instance = this;
    mixer->channelFinished(&SdlSoundBackend::channelFinished);
}

SdlSoundBackend::~SdlSoundBackend() {
    if (!open_) return;
    mixer->channelFinished(nullptr);
    instance = nullptr;
    for (int i = 0; i < kChannelCount; ++i)
        close(static_cast<Channel>(i));
    mixer->closeAudio();
    mixer->quitSubSystem(SDL_INIT_AUDIO);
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
    chunks_[index(channel)] = mixer->loadWav(path.toLocal8Bit().constData());
    if (chunks_[index(channel)]) return true;
    openError_ = QString::fromUtf8(mixer->getError());
    return false;
}

void SdlSoundBackend::play(Channel channel) {
    Mix_Chunk* chunk = open_ ? chunks_[index(channel)] : nullptr;
    if (chunk) mixer->playChannel(index(channel), chunk, 0);
}

bool SdlSoundBackend::isPlaying(Channel channel) const {
    return open_ && mixer->playing(index(channel)) != 0;
}

void SdlSoundBackend::stop(Channel channel) {
    if (open_) halt(channel);
}

void SdlSoundBackend::pause(Channel channel) {
    if (open_) mixer->pause(index(channel));
}

void SdlSoundBackend::resume(Channel channel) {
    if (open_) mixer->resume(index(channel));
}

void SdlSoundBackend::close(Channel channel) {
    if (!open_) return;
    halt(channel);
    nextSerial(channel);
    if (Mix_Chunk*& chunk = chunks_[index(channel)]) {
        mixer->freeChunk(chunk);
        chunk = nullptr;
    }
}

void SdlSoundBackend::halt(Channel channel) {
    // Mix_HaltChannel reports the end synchronously on this thread.
    halting_[index(channel)] = true;
    mixer->haltChannel(index(channel));
    halting_[index(channel)] = false;
}

} // namespace kv
