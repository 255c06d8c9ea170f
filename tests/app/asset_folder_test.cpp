// SPDX-License-Identifier: GPL-3.0-or-later
// The private asset folder, and the clean-up a termination signal runs.
#include "app/asset_folder.h"
#include "app/termination_signals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace kv {
namespace {

TEST(PrivateAssetFolder, IsCreatedForTheOwnerAlone) {
    QTemporaryDir parent;
    const auto folder = makePrivateFolder(parent.path(), "VQT");
    ASSERT_TRUE(folder);
    EXPECT_EQ(QFile::permissions(*folder) & 0x0777,
              QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

TEST(PrivateAssetFolder, AnOpenedUpFolderOfOursIsClosedAgain) {
    QTemporaryDir parent;
    const QString path = QDir(parent.path()).filePath("VQT");
    ASSERT_TRUE(QDir().mkdir(path));
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOther | QFile::ReadOther);
    ASSERT_TRUE(makePrivateFolder(parent.path(), "VQT"));
    EXPECT_FALSE(QFile::permissions(path) & (QFile::WriteOther | QFile::ReadOther));
}

TEST(PrivateAssetFolder, ALinkOrAFileInItsPlaceIsRefused) {
    // Someone who plants a link there must not get the program's files written through it.
    QTemporaryDir parent;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), QDir(parent.path()).filePath("linked")));
    QFile plain(QDir(parent.path()).filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    EXPECT_FALSE(makePrivateFolder(parent.path(), "linked"));
    EXPECT_FALSE(makePrivateFolder(parent.path(), "plain"));
    EXPECT_FALSE(makePrivateFolder(QDir(parent.path()).filePath("missing"), "VQT"));
}

TEST(TerminationSignals, ASignalArrivesAsAnEventOnTheUiThread) {
    TerminationSignals signalWatch;
    int received = 0;
    QObject::connect(&signalWatch, &TerminationSignals::received, [&] { ++received; });
    std::raise(SIGTERM); // the handler only writes to its pipe: the test process survives
    const QDeadlineTimer deadline(30000);
    while (received == 0 && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_EQ(received, 1);
}

} // namespace
} // namespace kv
