// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/asset_folder.h"

#include "archive/archive_reader.h"

#include <QDir>
#include <QFileInfo>

#include <iostream>

#include <unistd.h>

namespace kv {

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

bool isPrivateFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink() && info.ownerId() == ::getuid();
}

} // namespace

std::optional<QString> makePrivateFolder(const QString& parent, const QString& name) {
    const QDir parentDir(parent);
    if (parent.isEmpty() || !parentDir.exists()) return std::nullopt;
    const QString path = parentDir.filePath(name);
    // When something has the name already, mkdir fails and the checks below decide.
    parentDir.mkdir(name, kOwnerOnly);
    if (!isPrivateFolder(path)) return std::nullopt;
    // An existing folder of ours may have been opened up; close it again.
    if (!QFile::setPermissions(path, kOwnerOnly)) return std::nullopt;
    return path;
}

std::optional<QString> makePrivateAssetFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        if (auto folder = makePrivateFolder(runtime, QStringLiteral("VQT"))) return folder;
    }
    return makePrivateFolder(QDir::tempPath(), QStringLiteral("VQT-%1").arg(::getuid()));
}

int unpackIntoAssetFolder(const std::filesystem::path& archiveFile, const QString& assetFolder) {
    if (assetFolder.isEmpty()) return 0;
    archive::ArchiveReader reader;
    reader.ArchiveFile = archiveFile;
    reader.FileSpec = {"*.*"};
    reader.ExtractDir = assetFolder.toStdString();
    // Whole members in memory would raise the program's peak by the largest sound, packed and
    // unpacked; step by step, the sounds take 0.1 s instead of 0.05, mostly behind the logo.
    reader.DecodeStepByStep = true;
    const archive::ExtractReport report = reader.extractWithReport();
    for (const std::string& problem : report.problems())
        reportArchiveProblem(archiveFile, problem);
    return report.unpacked();
}

void reportArchiveProblem(const std::filesystem::path& archiveFile, const std::string& problem) {
    // One write, so that the lines of start-up's worker and the UI thread do not mix.
    std::cerr << "kvadrella: " + archiveFile.string() + ": " + problem + "\n";
}

} // namespace kv
