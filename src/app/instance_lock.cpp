// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/instance_lock.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kv {

InstanceLock::InstanceLock(const QString& lockFile) {
    if (lockFile.isEmpty()) {
        problem_ = QStringLiteral("no runtime folder");
        return;
    }
    // Not followed through a link, and not handed on to child processes.
    descriptor_ = ::open(QFile::encodeName(lockFile).constData(),
                         O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor_ < 0) {
        problem_ = lockFile + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    state_ = error == EWOULDBLOCK ? State::Busy : State::Unavailable;
    problem_ = lockFile + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
    ::close(std::exchange(descriptor_, -1));
}

InstanceLock::~InstanceLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

QString userInstanceLockFile() {
    // The toolkit checks that the folder is the user's own and closed to others, and makes
    // one in the temporary folder when the session names none.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) return {};
    return QDir(runtime).filePath(QStringLiteral("kvadrella.lock"));
}

} // namespace kv
