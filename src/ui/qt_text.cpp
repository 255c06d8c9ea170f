// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_text.h"

#include "data/text_encoding.h"

namespace kv {

QString fromCp1251(std::string_view bytes) {
    // Both conversions pass through a UTF-8 std::string; the optional from utf8ToCp1251 is
    // returned as it comes.
    return QString::fromStdString(cp1251ToUtf8(bytes));
}

std::optional<std::string> toCp1251(const QString& text) {
    return utf8ToCp1251(text.toStdString());
}

} // namespace kv
