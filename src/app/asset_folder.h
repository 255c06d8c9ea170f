// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The folder the pictures and sounds are unpacked into for the run. It is private to the
// user: $XDG_RUNTIME_DIR/VQT, else <temp>/VQT-<uid>, created with mode 0700; an existing one
// is used only when it is a real folder (not a symbolic link) owned by the user, so another
// user can neither plant files the program shows nor read or redirect what it unpacks.

#include <QString>

#include <filesystem>
#include <optional>
#include <string>

namespace kv {

// The folder's path, created when missing; empty when no private folder can be had.
std::optional<QString> makePrivateAssetFolder();

// The same below a given parent folder and under a given name (tests use their own).
std::optional<QString> makePrivateFolder(const QString& parent, const QString& name);

// Unpacks every member of an archive into the asset folder; the number unpacked (0 when the
// archive is missing or unreadable, or there is no asset folder). Each member that failed is
// reported (reportArchiveProblem). Throws what the archive reader throws.
int unpackIntoAssetFolder(const std::filesystem::path& archiveFile, const QString& assetFolder);

// What went wrong with an archive goes to stderr: the messages of the program only say that
// something did.
void reportArchiveProblem(const std::filesystem::path& archiveFile, const std::string& problem);

} // namespace kv
