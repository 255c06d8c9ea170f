#include "app/app_context.h"

#include "data/program_folder.h"
#include "ui/dialog_service.h"

namespace kv {

void AppContext::storeSettings(std::span<const SettingValue> values) {
    const ProgramFolder folder(programFolder.toStdString());
    if (writeSettingValues(folder.settingsFile(), values) == SettingsWrite::Failed) {
        dialogs->message(QString::fromUtf8(kSettingsWriteError.data(),
                                           static_cast<qsizetype>(kSettingsWriteError.size())));
    }
}

} // namespace kv
