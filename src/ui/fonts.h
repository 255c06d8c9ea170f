#pragma once

// The layouts name the fonts "Times New Roman" and "MS Sans Serif"; these map them to the
// metric-compatible free fonts the program depends on.

namespace kv {

void installFontSubstitutes();

} // namespace kv
