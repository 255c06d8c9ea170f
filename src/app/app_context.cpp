// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_context.h"

#include "data/program_folder.h"
#include "data/settings.h"
#include "ui/dialog_service.h"

#include <cstdio>
#include <string>

namespace kv {

void AppContext::storeSettings(std::span<const SettingValue> values) {
    std::string reason;
    if (writeSettingValues(folders.settingsFile(), values, &reason) == SettingsWrite::Failed) {
        std::fprintf(stderr, "kvadrella: %s was not saved: %s\n",
                     utf8Path(folders.settingsFile()).c_str(), reason.c_str());
        dialogs->message(QString::fromUtf8(kSettingsWriteError.data(),
                                           static_cast<qsizetype>(kSettingsWriteError.size())));
    }
}

} // namespace kv
