// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace kv {

// The screens work on QString, the data layer on Windows-1251 bytes.
QString fromCp1251(std::string_view bytes);
std::optional<std::string> toCp1251(const QString& text);

} // namespace kv
