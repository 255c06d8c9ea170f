// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start-up the menu screen performs before the menu first shows: settings file, question
// bases, settings, asset archives, scale, full-screen mode, the logo and the click sounds.
//
// The logo shows as soon as its own picture is unpacked. The long work (opening the sound
// device, unpacking the sounds and the extra pictures) goes on meanwhile on a worker thread, and
// what depends on it waits for it: its messages then come over the logo, with their texts and in
// the order they would have had before it.

#include "data/program_folder.h"

#include <QByteArray>
#include <QImage>
#include <QObject>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace kv {

struct AppContext;

// The pictures' archive unpacked and the logo read, which the first window waits for.
struct StartPictures {
    int unpacked = 0; // members of the archive
    QString logoPath;
    bool logoExists = false;
    QImage logo; // null when it is missing or cannot be shown
    QString logoError;
};

// Unpacks the pictures' archive into the asset folder and reads the logo on a thread of its own,
// started before the menu is built so that the two overlap; the start-up takes the result.
std::future<StartPictures> unpackStartPictures(const AppContext& app);

class MenuScreen;
struct QuestionBaseCount;

class Startup {
public:
    Startup(AppContext& app, MenuScreen& menu, std::future<StartPictures> pictures);
    ~Startup(); // waits for the worker
    Startup(const Startup&) = delete;
    Startup& operator=(const Startup&) = delete;

    // Everything up to the logo (shown on the menu, its timer running), short of the unpacking
    // of the sounds and the extra pictures. False when the question bases forbid running: then
    // the whole start-up is done, its messages have been shown, and the program must end
    // without showing a screen.
    bool begin();
    // Starts the unpacking on the worker thread, once the window is up: until then the worker
    // would only compete with the window for the processor.
    void startUnpacking();
    // Calls `done` on the UI thread, from its event loop, once the worker has finished.
    void whenUnpacked(std::function<void()> done);
    // Waits for the worker (or unpacks here when it was not started), then does the rest: the
    // unpacking's messages, the scale correction's message, the click sounds. Call once, after
    // begin() returned true.
    void finish();
    // Waits for the worker and nothing else: the program ends, and what it unpacked is about to
    // be removed.
    void wait();

private:
    struct Unpacking;

    QuestionBaseCount countBases();
    void takePictures();
    // Decide on the UI thread what the worker unpacks; finish applies what it found.
    void planSounds();
    void planExtraPictures();
    void reportUnpacked();
    void finishSounds(const Unpacking& found);
    void finishExtraPictures(const Unpacking& found);
    void applyScale();
    void prepareToShow();

    AppContext& app_;
    MenuScreen& menu_;
    ProgramFolder folder_;
    std::future<StartPictures> pictures_;
    std::unique_ptr<Unpacking> unpacking_;
    std::optional<QString> scaleMessage_; // the scale correction's, shown after the worker's
    bool basesOk_ = false;
    QObject receiver_; // the worker's report arrives through it on the UI thread
    bool unpackingStarted_ = false;
    bool unpacked_ = false;
    std::function<void()> whenUnpacked_;
    std::thread worker_;
};

// The four picture counts of the additional pictures' number file: the leading decimal
// integer of each of its first four lines. False when a line is missing or does not start
// with a count.
bool readExtraPictureCounts(const QByteArray& numberFile, int counts[4]);

} // namespace kv
