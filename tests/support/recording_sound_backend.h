// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A sound back end that plays nothing and records every request, for tests that assert which
// file played on which channel. finish() stands in for a file reaching its end.

#include "ui/sound_backend.h"

#include <QString>
#include <QStringList>

namespace kv::test {

class RecordingSoundBackend final : public SoundBackend {
    Q_OBJECT
public:
    bool device = true;

    // One line per request: "open Effects exit.wav", "play ClickOut", "stop Music", ...
    QStringList calls;
    // One line per playback started: "Effects exit.wav".
    QStringList played;

    bool hasOutputDevice() const override { return device; }
    bool open(Channel channel, const QString& path) override;
    void play(Channel channel) override;
    bool isPlaying(Channel channel) const override;
    void stop(Channel channel) override;
    void pause(Channel channel) override;
    void resume(Channel channel) override;
    void close(Channel channel) override;

    // The file on `channel` plays to its end; the report arrives with the next event round.
    void finish(Channel channel);
    static QString name(Channel channel);

private:
    QString files_[kChannelCount];
    bool playing_[kChannelCount] = {};
};

} // namespace kv::test
