// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/asset_cleanup.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace kv {

namespace fs = std::filesystem;

void removeUnpackedAssets(const QString& assetFolder) {
    const fs::path folder(assetFolder.toStdU16String());
    std::error_code ec;
    // Only the real folder is emptied, never one a link leads to.
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    // Each entry on its own, so that one that resists does not keep the others; remove_all
    // deletes a link itself, never what it leads to.
    for (const fs::path& entry : entries)
        fs::remove_all(entry, ec);
    fs::remove(folder, ec);
}

} // namespace kv
