// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// The values of option.ini. Colours are 65536 * blue + 256 * green + red.
struct Settings {
    // [Screen]
    bool FullScreen = false;
    std::int32_t Width = 800;
    std::int32_t Height = 600;
    std::int32_t Bits = 16;
    // [Colors]
    std::int32_t TextAll = 16777215;
    std::int32_t TextEnter = 16777215;
    std::int32_t TextActivate = 1297659;
    std::int32_t Button = 0;
    std::int32_t ButtonEnter = 1297659;
    std::int32_t ButtonActivate = 1036175;
    // [Sound]
    bool Sound = true;
    // [Game]
    std::int32_t FontSize = 0;
    std::int32_t Scale = 100;
    bool AutoScale = true;

    bool operator==(const Settings&) const = default;
};

// The largest Scale: the options screen offers Scale - 100 up to 100.
inline constexpr std::int32_t kLargestScale = 200;

// The file start-up writes when there is none: 19 lines ended by CR LF. Its "Text" line is read
// by nobody and kept by every writer.
extern const std::string_view kDefaultSettingsFile;

// Reads the settings from the text of option.ini. Missing keys and values that are no integer
// (decimal, or hexadecimal after 0x or $) read as their defaults; the full-screen resolution is
// clamped to 800 x 600 .. 1024 x 768 pair-wise; a Scale of 0 or below reads as 100, since
// every rescale divides by it, and one above kLargestScale as kLargestScale. Only the first
// 64 KiB of a line count.
Settings parseSettings(std::string_view iniText);

// The settings of the file, or all defaults when it is missing or cannot be read. The file is
// read piece by piece: memory stays small whatever its size.
Settings loadoptions(const std::filesystem::path& settingsFile);

// Writes kDefaultSettingsFile when settingsFile does not exist. Failure is not an error here:
// the reader then falls back to the defaults.
void writeDefaultSettingsIfMissing(const std::filesystem::path& settingsFile);

// One value to store: the key's line in its section is replaced, or added at the section's end
// (the section at the file's end when it is missing). Booleans are stored as 0 or 1.
struct SettingValue {
    std::string_view section;
    std::string_view key;
    std::int32_t value;
};

// The text of option.ini with values stored; every other line stays as it was.
std::string replaceSettingValues(std::string_view iniText, std::span<const SettingValue> values);

// What the options screen stores when its changes are confirmed, in its order.
std::vector<SettingValue> optionsScreenValues(const Settings& settings);

enum class SettingsWrite {
    Written,
    Skipped, // the file is missing or read-only: the settings hold for this run only
    Failed,  // the screens show kSettingsWriteError
};

inline constexpr std::string_view kSettingsWriteError = "Ошибка записи настроек!";

// Stores values in an existing, writable option.ini, replacing the file atomically.
SettingsWrite writeSettingValues(const std::filesystem::path& settingsFile,
                                 std::span<const SettingValue> values);

} // namespace kv
