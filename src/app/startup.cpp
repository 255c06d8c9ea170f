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
#include "ui/rescale.h"
#include "ui/screen_host.h"
#include "ui/skin_picture.h"
#include "ui/sound_channels.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include <exception>
#include <filesystem>

namespace kv {

namespace {

constexpr int kDesignStatusTop = 580; // the top of the menu's status line in the design

const char* const kNoPicturesMessage =
    "Не найден файл графики \\data\\Img.vah! Без него программа может работать некорректно! "
    "Повторная установка приложения может исправить эту проблему.";
const char* const kSoundUnpackMessage =
    "Ошибка распаковки звука! Повторная установка приложения может исправить эту проблему.";
const char* const kExtraPicturesMessage =
    "Ошибка чтения файлов дополнительной графики! Повторная установка приложения может "
    "исправить эту проблему.";

QString utf8(const std::string& text) {
    return QString::fromStdString(text);
}

class Startup {
public:
    Startup(AppContext& app, MenuScreen& menu)
        : app_(app)
        , menu_(menu)
        , folder_(app.folders.programFolder()) {}

    bool run() {
        for (const std::filesystem::path& folder : makeUserFolders(app_.folders))
            app_.dialogs->message(utf8(userFolderMessage(folder)));
        writeDefaultSettingsIfMissing(app_.folders.settingsFile());
        app_.players = std::make_unique<PlayerTable>(app_.folders.playersFolder());
        const QuestionBaseCount bases = countBases();
        // Without a readable data folder there is nothing to unpack or show.
        if (bases.dataFolderUnreadable) return false;
        const bool basesOk = bases.startupMayGoOn();
        app_.settings = loadoptions(app_.folders.settingsFile());
        menu_.host().useWindowSize();
        menu_.firstActivation = true;
        unpackPictures();
        unpackSounds();
        unpackExtraPictures();
        menu_.logo->loadIfExists(app_.asset(QStringLiteral("logo.jpg")));
        applyScale();
        if (basesOk) prepareToShow();
        return basesOk;
    }

private:
    QuestionBaseCount countBases() {
        QuestionBaseCount count = countQuestionBases(app_.folders.baseFolders());
        for (const std::string& notice : count.leftOut)
            app_.dialogs->message(utf8(notice));
        for (const std::string& error : count.errors)
            app_.dialogs->message(utf8(error));
        app_.updates = count.files;
        menu_.Label3->setText(utf8(questionCountStatus(count.totalQuestions)));
        menu_.Label3->adjustSize();
        return count;
    }

    void unpackPictures() {
        const std::filesystem::path archive = folder_.locate({"data", "Img.vah"});
        int unpacked = 0;
        try {
            unpacked = unpackIntoAssetFolder(archive, app_.assetFolder);
        } catch (const std::exception& error) {
            reportArchiveProblem(archive, error.what());
        }
        if (unpacked == 0) app_.dialogs->message(QString::fromUtf8(kNoPicturesMessage));
    }

    // An archive that is there but cannot be read fails its unpacking like a damaged one.
    void unpackSounds() {
        const std::filesystem::path archive = folder_.locate({"data", "Snd.vah"});
        const std::error_code unreadable = fileReadError(archive);
        if (isMissing(unreadable)) {
            app_.settings.Sound = false;
            return;
        }
        if (!app_.settings.Sound || !app_.sound->hasOutputDevice()) return;
        bool failed = bool(unreadable);
        if (failed) reportArchiveProblem(archive, unreadable.message());
        try {
            if (!failed && unpackIntoAssetFolder(archive, app_.assetFolder) > 0)
                app_.soundsUnpacked = true;
        } catch (const std::exception& error) {
            reportArchiveProblem(archive, error.what());
            failed = true;
        }
        if (failed) {
            app_.settings.Sound = false;
            app_.dialogs->message(QString::fromUtf8(kSoundUnpackMessage));
        }
    }

    void unpackExtraPictures() {
        app_.extraPicturesAvailable = true;
        const std::filesystem::path archive = folder_.locate({"data", "ImgDop.vah"});
        const std::filesystem::path numbers = folder_.locate({"data", "ImgDop.vbi"});
        const std::error_code archiveError = fileReadError(archive);
        const std::error_code numbersError = fileReadError(numbers);
        if (isMissing(archiveError) || isMissing(numbersError)) {
            app_.extraPicturesAvailable = false;
            return;
        }
        int counts[4] = {};
        bool ok = false;
        if (archiveError) reportArchiveProblem(archive, archiveError.message());
        try {
            if (!archiveError) {
                unpackIntoAssetFolder(archive, app_.assetFolder);
                QFile file(QString::fromStdString(numbers.string()));
                ok = file.open(QIODevice::ReadOnly) &&
                     readExtraPictureCounts(file.readAll(), counts);
            }
        } catch (const std::exception& error) {
            reportArchiveProblem(archive, error.what());
        }
        if (!ok) {
            app_.extraPicturesAvailable = false;
            app_.dialogs->message(QString::fromUtf8(kExtraPicturesMessage));
            return;
        }
        app_.postPictureCount = counts[0];
        app_.level5PictureCount = counts[1];
        app_.level10PictureCount = counts[2];
        app_.level15PictureCount = counts[3];
    }

    // The screens are drawn for 800 x 600 at the Scale percentage. When the status line does
    // not come out at its design place after scaling, a scale that puts it there is chosen;
    // the first activation offers to keep it.
    void applyScale() {
        Settings& s = app_.settings;
        app_.savedScale = s.Scale;
        menu_.rescale(s.Scale, 100);
        const int top = menu_.Label3->y();
        if (!s.AutoScale || top == kDesignStatusTop) return;
        menu_.rescale(undoScaleNumerator(s.Scale), 10000);
        app_.dialogs->message(QString::number(roundHalfEven(100.0 / s.Scale * 100)));
        s.Scale = roundHalfEven(double(kDesignStatusTop) / top * s.Scale);
        menu_.rescale(s.Scale, 100);
    }

    void prepareToShow() {
        Settings& s = app_.settings;
        if (s.FullScreen) {
            menu_.host().coverDisplay(app_.display->currentResolution());
            if (app_.display->switchTo(s.Bits, s.Width, s.Height))
                menu_.host().coverDisplay(app_.display->currentResolution());
        } else {
            menu_.host().centreOnDisplay(app_.display->currentResolution());
        }
        app_.moveform();
        if (s.FullScreen) menu_.logo->setGeometry(0, 0, s.Width, s.Height);
        menu_.showLogo();
        app_.sound->prepareClicks();
    }

    AppContext& app_;
    MenuScreen& menu_;
    ProgramFolder folder_;
};

} // namespace

bool readExtraPictureCounts(const QByteArray& numberFile, int counts[4]) {
    static const QRegularExpression leadingCount(QStringLiteral("^\\s*(\\d{1,5})"));
    const QList<QByteArray> lines = numberFile.split('\n');
    for (int i = 0; i < 4; ++i) {
        if (i >= lines.size()) return false;
        const QRegularExpressionMatch match = leadingCount.match(QString::fromLatin1(lines[i]));
        if (!match.hasMatch()) return false;
        const int count = match.captured(1).toInt();
        if (count > 0xFFFF) return false;
        counts[i] = count;
    }
    return true;
}

bool runStartup(AppContext& app, MenuScreen& menu) {
    return Startup(app, menu).run();
}

} // namespace kv
