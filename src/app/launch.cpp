// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/launch.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace kv {
namespace {

// These four options are defined once and shared by both parses. answerWithoutDisplay reads them
// from the raw argv, and parseCommandLine reads them after Qt took its own options out. A line
// with --help or --version never reaches the second parse, because the first returns a status.
const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Show this help and end."));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("Show the version and end."));
// Takes a value shown as PATH in the help; parseCommandLine makes it absolute.
const QCommandLineOption kDir(QStringLiteral("dir"),
                              QStringLiteral("Run portable on the program folder PATH: its data, "
                                             "Shop, players and option.ini."),
                              QStringLiteral("PATH"));
// The value must read as an unsigned 64-bit whole number, else parseCommandLine refuses the line.
const QCommandLineOption kSeed(QStringLiteral("seed"),
                               QStringLiteral("Draw every random choice from seed N, so that the "
                                              "same play repeats (screenshots, tests)."),
                               QStringLiteral("N"));

// The options of the game; -platform and Qt's other one-dash options read as long options.
void describeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("Квадрелла, телевизионная викторина."));
    // A word after one dash is then one long option, so a Qt option such as -reverse is one
    // unknown name. Otherwise it would be read as the letters r, e, v, … and its v taken for
    // --version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({kHelp, kVersion, kDir, kSeed});
}

// Ends the process with status 2 and never returns, so the code after a call to it needs no else
// branch.
[[noreturn]] void refuse(const QString& text) {
    std::fprintf(stderr, "kvadrella: %s\n", qPrintable(text));
    std::exit(2);
}

QString environment(const char* name) {
    return qEnvironmentVariable(name);
}

// $HOME, else the account's home folder.
std::string homeFolder() {
    const QString home = environment("HOME");
    if (!home.isEmpty()) return home.toStdString();
    // getpwuid may give null or an entry without a folder; then the result is an empty string.
    const passwd* account = ::getpwuid(::getuid());
    return account && account->pw_dir ? account->pw_dir : "";
}

} // namespace

std::optional<int> answerWithoutDisplay(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describeOptions(parser);
    // The result is ignored: Qt's own options, such as -platform, are still unknown to this parser
    // here. Only --help and --version are looked at, and bad lines are told by parseCommandLine.
    parser.parse(arguments); // the errors wait for the full parse
    if (parser.isSet(kHelp)) {
        // Without an application object the parser cannot know the program's name.
        QString help = parser.helpText();
        help.replace(QStringLiteral("<executable_name>"), QStringLiteral("kvadrella"));
        std::fputs(qPrintable(help), stdout);
        return 0;
    }
    if (parser.isSet(kVersion)) {
        std::printf("kvadrella %s\n", KV_VERSION);
        return 0;
    }
    return std::nullopt;
}

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    describeOptions(parser);
    if (!parser.parse(arguments)) refuse(parser.errorText());
    // Any word that is not an option ends the run, e.g. "kvadrella foo" prints "unexpected
    // argument foo" and exits with 2.
    if (!parser.positionalArguments().isEmpty())
        refuse(QStringLiteral("unexpected argument ") + parser.positionalArguments().first());
    CommandLine line;
    // A relative PATH is taken from the current working folder, e.g. "--dir game" run in /home/a
    // gives /home/a/game; whether it exists is not checked here.
    if (parser.isSet(kDir)) line.dir = QDir(parser.value(kDir)).absolutePath();
    if (parser.isSet(kSeed)) {
        bool number = false;
        // Text that is not a number, such as "12a", or a number beyond 64 bits sets number to
        // false.
        line.seed = parser.value(kSeed).toULongLong(&number);
        if (!number) refuse(QStringLiteral("--seed needs a whole number"));
    }
    return line;
}

QString platformForSession(const SessionEnvironment& session) {
    // A platform the user named wins: the empty result leaves QT_QPA_PLATFORM as it is.
    if (!session.qpaPlatform.isEmpty()) return {};
    const bool wayland =
        !session.waylandDisplay.isEmpty() ||
        session.sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
    // WAYLAND_DISPLAY=wayland-0 with DISPLAY=:0 gives "xcb". The same without DISPLAY gives empty,
    // for there is no X server to use, and so does a plain X11 session. XDG_SESSION_TYPE is
    // compared without case, so "Wayland" counts.
    return wayland && !session.x11Display.isEmpty() ? QStringLiteral("xcb") : QString();
}

void prepareDisplayEnvironment() {
    const QString platform =
        platformForSession({environment("QT_QPA_PLATFORM"), environment("WAYLAND_DISPLAY"),
                            environment("XDG_SESSION_TYPE"), environment("DISPLAY")});
    // Only a chosen platform is written; otherwise the variable stays unset for Qt to decide.
    if (!platform.isEmpty()) qputenv("QT_QPA_PLATFORM", platform.toUtf8());
    // Scaling is switched off and the user's scale factors are removed, so the desktop's settings
    // cannot enlarge the screens.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
}

GameFolders gameFoldersFor(const CommandLine& line) {
    FolderLookup lookup;
    if (line.dir) lookup.dirOption = line.dir->toStdString();
    lookup.executableFolder = QCoreApplication::applicationDirPath().toStdString();
    lookup.shareFromExecutable = KV_SHARE_FROM_BIN;
    // Unset variables reach findGameFolders as empty strings.
    lookup.user = {homeFolder(), environment("XDG_CONFIG_HOME").toStdString(),
                   environment("XDG_DATA_HOME").toStdString()};
    return findGameFolders(lookup);
}

} // namespace kv
