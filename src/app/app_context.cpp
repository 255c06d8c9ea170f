// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app_context.h"

#include "data/settings.h"
#include "ui/dialog_service.h"

namespace kv {

// Writes the values to folders.settingsFile() and shows kSettingsWriteError through dialogs only
// when the write reports Failed; any other outcome passes silently.
void AppContext::storeSettings(std::span<const SettingValue> values) {
    if (writeSettingValues(folders.settingsFile(), values) == SettingsWrite::Failed) {
        dialogs->message(QString::fromUtf8(kSettingsWriteError.data(),
                                           static_cast<qsizetype>(kSettingsWriteError.size())));
    }
}

} // namespace kv
