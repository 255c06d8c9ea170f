// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "app/app_context.h"
#include "app/asset_folder.h"
#include "app/menu_screen.h"
#include "data/file_io.h"
#include "data/game_folders.h"
#include "data/program_folder.h"
#include "data/question_base.h"
#include "data/settings.h"
#include "ui/dialog_service.h"
#include "ui/display_modes.h"
#include "ui/picture_file.h"
#include "ui/rescale.h"
#include "ui/screen_host.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>

#include <exception>
#include <filesystem>

namespace kv {

namespace {

// applyScale() compares the status label's y after rescaling with this value. When they are equal,
// the scale needs no correction.
constexpr int kDesignStatusTop = 580; // the top of the menu's status line in the design

const char* const kNoPicturesMessage =
    "Не найден файл графики \\data\\Img.vah! Без него программа может работать некорректно! "
    "Повторная установка приложения может исправить эту проблему.";
const char* const kSoundUnpackMessage =
    "Ошибка распаковки звука! Повторная установка приложения может исправить эту проблему.";
const char* const kExtraPicturesMessage =
    "Ошибка чтения файлов дополнительной графики! Повторная установка приложения может "
    "исправить эту проблему.";

// QString::fromStdString reads the bytes as UTF-8.
QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// The long unpacking, done on the worker thread: what the UI thread planned before it started
// it, and what the worker found. Only the worker touches it until it is joined.
struct Startup::Unpacking {
    // This is the target of both unpackings. It is copied from the app in begin(), before the
    // worker starts.
    QString assetFolder;
    // Its output device is opened first: it decides whether the sounds are unpacked.
    SoundChannels* sound = nullptr;
    // Planned: the sound archive to unpack when there is a device, and why it cannot be read
    // if it cannot.
    std::optional<std::filesystem::path> sounds;
    // An error here does not cancel the plan: unpackSounds() turns it into a failure report
    // instead.
    std::error_code soundsUnreadable;
    // Planned: the extra pictures' archive and number file, and why the archive cannot be read.
    std::optional<std::filesystem::path> extraArchive;
    std::filesystem::path extraNumbers;
    // As with the sounds, an unreadable archive stays planned so that the worker reports it.
    std::error_code extraArchiveUnreadable;

    // Found.
    bool soundsFailed = false;
    bool soundsUnpacked = false;
    bool extraPicturesRead = false;
    // The order is the one finishExtraPictures() assigns: post, level 5, level 10, level 15.
    int extraCounts[4] = {};

    // The device is always opened. Without an output device, a planned sound unpacking is dropped,
    // so finish() skips finishSounds() altogether.
    void run() {
        sound->openDevice();
        if (sounds && !sound->hasOutputDevice()) sounds.reset();
        if (sounds) unpackSounds();
        if (extraArchive) unpackExtraPictures();
    }

    // An archive that is there but cannot be read fails its unpacking like a damaged one.
    void unpackSounds() {
        soundsFailed = bool(soundsUnreadable);
        if (soundsFailed) reportArchiveProblem(*sounds, soundsUnreadable.message());
        try {
            // A count of zero leaves soundsUnpacked false without marking a failure.
            if (!soundsFailed && unpackIntoAssetFolder(*sounds, assetFolder) > 0)
                soundsUnpacked = true;
        } catch (const std::exception& error) {
            reportArchiveProblem(*sounds, error.what());
            soundsFailed = true;
        }
    }

    // No separate failure flag is kept here: extraPicturesRead stays false, and
    // finishExtraPictures() treats that as the failure.
    void unpackExtraPictures() {
        if (extraArchiveUnreadable)
            reportArchiveProblem(*extraArchive, extraArchiveUnreadable.message());
        try {
            if (!extraArchiveUnreadable) {
                unpackIntoAssetFolder(*extraArchive, assetFolder);
                QFile file(QString::fromStdString(extraNumbers.string()));
                // Both opening the number file and reading all four counts must succeed.
                extraPicturesRead = file.open(QIODevice::ReadOnly) &&
                                    readExtraPictureCounts(file.readAll(), extraCounts);
            }
        } catch (const std::exception& error) {
            reportArchiveProblem(*extraArchive, error.what());
        }
    }
};

std::future<StartPictures> unpackStartPictures(const AppContext& app) {
    const auto archive = ProgramFolder(app.folders.programFolder()).locate({"data", "Img.vah"});
    // The archive and logo paths are taken on the calling thread and copied into the task, so the
    // task reads nothing of app.
    return std::async(std::launch::async, [archive, assetFolder = app.assetFolder,
                                           logoPath = app.asset(QStringLiteral("logo.jpg"))] {
        StartPictures pictures;
        try {
            // A thrown error leaves unpacked at 0, which takePictures() then reports. The logo is
            // still looked for afterwards.
            pictures.unpacked = unpackIntoAssetFolder(archive, assetFolder);
        } catch (const std::exception& error) {
            reportArchiveProblem(archive, error.what());
        }
        pictures.logoPath = logoPath;
        pictures.logoExists = QFileInfo::exists(logoPath);
        if (pictures.logoExists) pictures.logo = loadPictureFile(logoPath, &pictures.logoError);
        return pictures;
    });
}

Startup::Startup(AppContext& app, MenuScreen& menu, std::future<StartPictures> pictures)
    : app_(app)
    , menu_(menu)
    , folder_(app.folders.programFolder())
    , pictures_(std::move(pictures))
    , unpacking_(std::make_unique<Unpacking>()) {}

// The worker uses this object and unpacking_, so it must be joined first. A std::thread that is
// still joinable when it is destroyed would end the program.
Startup::~Startup() {
    wait();
}

bool Startup::begin() {
    // One message is shown for each user folder that was created.
    for (const std::filesystem::path& folder : makeUserFolders(app_.folders))
        app_.dialogs->message(utf8(userFolderMessage(folder)));
    writeDefaultSettingsIfMissing(app_.folders.settingsFile());
    app_.players = std::make_unique<PlayerTable>(app_.folders.playersFolder());
    const QuestionBaseCount bases = countBases();
    // Without a readable data folder there is nothing to unpack or show.
    if (bases.dataFolderUnreadable) return false;
    // basesOk_ decides below whether the start-up ends early, and later whether finish() prepares
    // the click sounds.
    basesOk_ = bases.startupMayGoOn();
    app_.settings = loadSettings(app_.folders.settingsFile());
    menu_.host().useWindowSize();
    menu_.firstActivation = true;
    // This blocks until the picture thread is done.
    takePictures();
    planSounds();
    planExtraPictures();
    unpacking_->assetFolder = app_.assetFolder;
    // Both fields are copied while only this thread runs; the worker starts later, in
    // startUnpacking().
    unpacking_->sound = app_.sound;
    applyScale();
    // When the bases forbid running, the unpacking runs right here inside finish() and its
    // messages are shown. Returning false then ends the program.
    if (!basesOk_) {
        finish();
        return false;
    }
    prepareToShow();
    return true;
}

void Startup::startUnpacking() {
    // The exchange makes a second call do nothing. It also tells finish() that the worker owns the
    // unpacking.
    if (std::exchange(unpackingStarted_, true)) return;
    worker_ = std::thread([this] {
        unpacking_->run();
        // The report is queued to receiver_, so reportUnpacked() and the stored callback run on
        // receiver_'s thread, not on the worker.
        QMetaObject::invokeMethod(
            &receiver_, [this] { reportUnpacked(); }, Qt::QueuedConnection);
    });
}

void Startup::reportUnpacked() {
    unpacked_ = true;
    // The callback is taken out before it is called, so it runs only once.
    if (whenUnpacked_) std::exchange(whenUnpacked_, {})();
}

void Startup::whenUnpacked(std::function<void()> done) {
    if (unpacked_) {
        // Even when the worker has already reported, done is queued rather than called, so it
        // always runs from the event loop.
        QMetaObject::invokeMethod(&receiver_, std::move(done), Qt::QueuedConnection);
        return;
    }
    whenUnpacked_ = std::move(done);
}

void Startup::wait() {
    // The future is still valid only when begin() returned before takePictures().
    if (pictures_.valid()) pictures_.wait();
    if (worker_.joinable()) worker_.join();
}

void Startup::finish() {
    // When the worker never started, the exchange also turns any later startUnpacking() into a
    // no-op.
    if (!std::exchange(unpackingStarted_, true)) {
        // No window to wait behind: the unpacking is done here.
        unpacking_->run();
        unpacked_ = true;
    }
    // Joining the worker before unpacking_ is read makes its results visible to this thread.
    wait();
    const Unpacking& found = *unpacking_;
    if (found.sounds) finishSounds(found);
    if (found.extraArchive) finishExtraPictures(found);
    if (scaleMessage_) app_.dialogs->message(*std::exchange(scaleMessage_, std::nullopt));
    // The click sounds are prepared only when the bases let the program run.
    if (basesOk_) app_.sound->prepareClicks();
}

QuestionBaseCount Startup::countBases() {
    QuestionBaseCount count = countQuestionBases(app_.folders.baseFolders());
    for (const std::string& notice : count.leftOut)
        app_.dialogs->message(utf8(notice));
    for (const std::string& error : count.errors)
        app_.dialogs->message(utf8(error));
    app_.updates = count.files;
    menu_.statusLabel->setText(utf8(questionCountStatus(count.totalQuestions)));
    menu_.statusLabel->adjustSize();
    return count;
}

// The logo is shown only when its file exists.
void Startup::takePictures() {
    // get() blocks until the picture thread is done and leaves pictures_ invalid.
    StartPictures pictures = pictures_.get();
    if (pictures.unpacked == 0) app_.dialogs->message(QString::fromUtf8(kNoPicturesMessage));
    if (pictures.logoExists)
        menu_.logo->setLoaded(pictures.logoPath, std::move(pictures.logo), pictures.logoError);
}

void Startup::planSounds() {
    const std::filesystem::path archive = folder_.locate({"data", "Snd.vah"});
    const std::error_code unreadable = fileReadError(archive);
    // A missing archive turns Sound off for this run with no message. With Sound already off,
    // nothing is planned.
    if (isMissing(unreadable)) {
        app_.settings.Sound = false;
        return;
    }
    if (!app_.settings.Sound) return;
    unpacking_->sounds = archive;
    unpacking_->soundsUnreadable = unreadable;
}

void Startup::finishSounds(const Unpacking& found) {
    app_.soundsUnpacked = found.soundsUnpacked;
    if (found.soundsFailed) {
        app_.settings.Sound = false;
        app_.dialogs->message(QString::fromUtf8(kSoundUnpackMessage));
    }
}

void Startup::planExtraPictures() {
    // Availability is assumed first and cleared silently when either file is missing.
    app_.extraPicturesAvailable = true;
    const std::filesystem::path archive = folder_.locate({"data", "ImgDop.vah"});
    const std::filesystem::path numbers = folder_.locate({"data", "ImgDop.vbi"});
    const std::error_code archiveError = fileReadError(archive);
    if (isMissing(archiveError) || isMissing(fileReadError(numbers))) {
        app_.extraPicturesAvailable = false;
        return;
    }
    unpacking_->extraArchive = archive;
    unpacking_->extraNumbers = numbers;
    unpacking_->extraArchiveUnreadable = archiveError;
}

void Startup::finishExtraPictures(const Unpacking& found) {
    if (!found.extraPicturesRead) {
        app_.extraPicturesAvailable = false;
        app_.dialogs->message(QString::fromUtf8(kExtraPicturesMessage));
        return;
    }
    app_.postPictureCount = found.extraCounts[0];
    app_.level5PictureCount = found.extraCounts[1];
    app_.level10PictureCount = found.extraCounts[2];
    app_.level15PictureCount = found.extraCounts[3];
}

// The screens are drawn for 800 x 600 at the Scale percentage. When the status line does not
// come out at its design place after scaling, a scale that puts it there is chosen; the first
// activation offers to keep it. The message comes after the worker's.
void Startup::applyScale() {
    Settings& s = app_.settings;
    // savedScale keeps the configured value from before any correction. For example, with Scale
    // 125 and the label landing at y 600, the message becomes "80" (100 / 125 * 100) and Scale
    // becomes round(580 / 600 * 125) = 121.
    app_.savedScale = s.Scale;
    menu_.rescale(s.Scale, 100);
    const int top = menu_.statusLabel->y();
    // With AutoScale off, or with the label already in place, there is no correction and no
    // message.
    if (!s.AutoScale || top == kDesignStatusTop) return;
    menu_.rescale(undoScaleNumerator(s.Scale), 10000);
    scaleMessage_ = QString::number(roundHalfEven(100.0 / s.Scale * 100));
    s.Scale = roundHalfEven(double(kDesignStatusTop) / top * s.Scale);
    menu_.rescale(s.Scale, 100);
}

void Startup::prepareToShow() {
    Settings& s = app_.settings;
    if (s.FullScreen) {
        menu_.host().coverDisplay(app_.display->currentResolution());
        // When the mode switch succeeds, the resolution has changed, so the window covers the
        // display again at the new size.
        if (app_.display->switchTo(s.Bits, s.Width, s.Height))
            menu_.host().coverDisplay(app_.display->currentResolution());
    } else {
        menu_.host().centreOnDisplay(app_.display->currentResolution());
    }
    app_.centrePanel();
    // In full-screen mode the logo covers the configured Width by Height.
    if (s.FullScreen) menu_.logo->setGeometry(0, 0, s.Width, s.Height);
    menu_.showLogo();
}

bool readExtraPictureCounts(const QByteArray& numberFile, int counts[4]) {
    // Each line must begin, after optional whitespace, with a digit run. At most five digits are
    // captured, and values above 65535 are refused. For example, "  42 pictures" gives 42.
    static const QRegularExpression leadingCount(QStringLiteral("^\\s*(\\d{1,5})"));
    const QList<QByteArray> lines = numberFile.split('\n');
    for (int i = 0; i < 4; ++i) {
        if (i >= lines.size()) return false;
        const QRegularExpressionMatch match = leadingCount.match(QString::fromLatin1(lines[i]));
        if (!match.hasMatch()) return false;
        const int count = match.captured(1).toInt();
        if (count > 0xFFFF) return false;
        // On failure, the counts for earlier lines may already have been written.
        counts[i] = count;
    }
    return true;
}

} // namespace kv
