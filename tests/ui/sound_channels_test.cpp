// SPDX-License-Identifier: GPL-3.0-or-later
// The five sound channels: which file plays where, the Tags, the music loop, and the real
// SDL back end on the dummy driver.
#include "ui/sound_channels.h"

#include "qt_printing.h"
#include "recording_sound_backend.h"
#include "ui/sdl_sound_backend.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::RecordingSoundBackend;

// A valid PCM wave file of `samples` silent 16-bit mono samples at 22050 Hz.
QByteArray silentWave(int samples) {
    // Two zero bytes per 16-bit mono sample make silence; 100 samples give 200 data bytes.
    QByteArray data(samples * 2, '\0');
    // Writes the low `bytes` bytes of v, least significant first, the byte order the wave format
    // uses for its numbers.
    auto little = [](quint32 v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    auto le32 = [&](quint32 v) { return little(v, 4); };
    auto le16 = [&](quint16 v) { return little(v, 2); };
    // The RIFF size counts what follows its own 8-byte header: 4 for WAVE, 24 for the fmt chunk
    // and 8 for the data header, hence 36 plus the data; then PCM format 1, one channel, 22050 Hz,
    // 44100 bytes a second and 2-byte blocks of 16 bits.
    QByteArray wav = "RIFF" + le32(static_cast<quint32>(36 + data.size())) + "WAVEfmt " + le32(16) +
                     le16(1) + le16(1) + le32(22050) + le32(44100) + le16(2) + le16(16) + "data" +
                     le32(static_cast<quint32>(data.size()));
    return wav + data;
}

// Runs events in slices of at most 20 ms until done() holds or 30 seconds pass; on timeout it
// simply returns, so the caller checks the condition itself.
void processEventsUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(30000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

class SoundChannelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // klick.wav is not among these, which leaves one click channel without a file.
        for (const char* name : {"in.wav", "out.wav", "exit.wav", "fonmusic1.wav"}) {
            QFile file(assets.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(silentWave(100));
        }
    }

    // Members are built in declaration order, so the folder and the recording back end exist
    // before sound takes its path and a reference to backend, and sound is destroyed before both.
    QTemporaryDir assets;
    bool soundOn = true;
    RecordingSoundBackend backend;
    // The lambda reads soundOn at each call, so a test can switch sound off after construction.
    SoundChannels sound{backend, assets.path(), [this] { return soundOn; }};
};

TEST_F(SoundChannelsTest, ClicksAreOpenedOnceAndPlayOnlyWhenTheirFileExists) {
    sound.prepareClicks(); // klick.wav is missing: its channel stays closed
    EXPECT_EQ(backend.calls, QStringList({"open ClickIn in.wav", "open ClickOut out.wav"}));
    backend.calls.clear();
    sound.playClick(ClickKind::Out);
    sound.playClick(ClickKind::Out); // still sounding: not restarted
    // Move's channel was never opened, so this adds no call.
    sound.playClick(ClickKind::Move);
    EXPECT_EQ(backend.calls, QStringList({"play ClickOut"}));
    // finish stands for the back end reporting the end of playback; after it the next Out click
    // starts again.
    backend.finish(Channel::ClickOut);
    sound.playClick(ClickKind::Out); // finished: starts again
    EXPECT_EQ(backend.played, QStringList({"ClickOut out.wav", "ClickOut out.wav"}));
}

TEST_F(SoundChannelsTest, SoundOffOrAMissingFileSkipsEveryRequest) {
    sound.playSound("zvon.wav", Channel::Effects);
    EXPECT_EQ(sound.tag(Channel::Effects), 0);
    // With sound off, not even prepareClicks reaches the back end, so the call list stays empty.
    soundOn = false;
    sound.prepareClicks();
    sound.playSound("exit.wav", Channel::Effects);
    sound.playClick(ClickKind::In);
    EXPECT_TRUE(backend.calls.isEmpty());
    EXPECT_EQ(sound.tag(Channel::Effects), 0);
}

TEST_F(SoundChannelsTest, EffectTagMarksASoundingEffect) {
    sound.playSound("exit.wav", Channel::Effects);
    EXPECT_EQ(sound.tag(Channel::Effects), 1);
    backend.finish(Channel::Effects);
    // The tag is read after processEvents, which gives the end report its chance to arrive through
    // the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(sound.tag(Channel::Effects), 0);
    backend.calls.clear();
    sound.stopEffect(); // nothing sounds: no stop is sent
    EXPECT_TRUE(backend.calls.isEmpty());

    sound.playSound("exit.wav", Channel::Effects);
    sound.stopEffect();
    QCoreApplication::processEvents();
    EXPECT_EQ(sound.tag(Channel::Effects), 0);
}

TEST_F(SoundChannelsTest, TheEndOfAReplacedEffectDoesNotClearTheNewOnesTag) {
    sound.playSound("exit.wav", Channel::Effects);
    // The first effect's end is handled only after in.wav has started, so this stale report must
    // leave the new tag at 1.
    backend.finish(Channel::Effects); // reported after the next request opened a new file
    sound.playSound("in.wav", Channel::Effects);
    QCoreApplication::processEvents();
    EXPECT_EQ(sound.tag(Channel::Effects), 1);
}

TEST_F(SoundChannelsTest, MusicLoopsUntilStopped) {
    sound.playSound("fonmusic1.wav", Channel::Music);
    for (int round = 0; round < 3; ++round) {
        backend.finish(Channel::Music);
        QCoreApplication::processEvents();
    }
    // One start plus a restart after each of the three finishes makes four plays; stopping adds
    // none.
    EXPECT_EQ(backend.played.count("Music fonmusic1.wav"), 4);
    EXPECT_EQ(sound.tag(Channel::Music), 1); // the end of a round does not clear it
    sound.stopMusic();
    QCoreApplication::processEvents();
    EXPECT_EQ(sound.tag(Channel::Music), 0);
    EXPECT_EQ(backend.played.count("Music fonmusic1.wav"), 4);
    EXPECT_TRUE(backend.calls.contains("stop Music"));
}

TEST_F(SoundChannelsTest, CloseAllClosesInTheExitsOrder) {
    sound.prepareClicks();
    sound.playSound("exit.wav", Channel::Effects);
    sound.playSound("fonmusic1.wav", Channel::Music);
    backend.calls.clear();
    sound.closeAll();
    // The closing order is fixed: ClickOut before ClickIn although ClickIn was opened first, then
    // Effects and Music.
    EXPECT_EQ(backend.calls,
              QStringList({"close ClickOut", "close ClickIn", "close Effects", "close Music"}));
}

TEST(SdlSoundBackend, PlaysAWaveToItsEndOnTheDummyDriver) {
    // SDL_AUDIODRIVER=dummy is set for UI tests: a device without a sound card.
    QTemporaryDir assets;
    QFile file(assets.filePath("yellow.wav"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(silentWave(2205)); // a tenth of a second
    file.close();

    SdlSoundBackend backend;
    backend.openDevice();
    ASSERT_TRUE(backend.hasOutputDevice());
    SoundChannels sound(backend, assets.path(), [] { return true; });
    sound.playSound("yellow.wav", Channel::Effects);
    EXPECT_EQ(sound.tag(Channel::Effects), 1);
    // Real playback ends on its own; the loop waits at most 30 seconds for the tag to drop, and
    // the check below catches a timeout.
    processEventsUntil([&] { return sound.tag(Channel::Effects) == 0; });
    EXPECT_EQ(sound.tag(Channel::Effects), 0);

    sound.playSound("yellow.wav", Channel::Music);
    sound.stopMusic();
    // The stop takes effect at once, with no events processed in between.
    EXPECT_FALSE(backend.isPlaying(Channel::Music));
    // Opening a file that does not exist reports failure.
    EXPECT_FALSE(backend.open(Channel::Effects, assets.filePath("missing.wav")));
}

} // namespace
} // namespace kv
