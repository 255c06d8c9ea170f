// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/rating.h"

#include <cstdlib>

namespace kv {

// Selects the best players by repeated scans over a list of 1-based table indexes. Each round
// takes the remaining player with the highest rating above 0, the first in table order on ties,
// and removes it. Because best and pick start at 0, a round in which no rating exceeds 0 takes the
// first remaining index. The cost is rows times count.
std::vector<std::size_t> bestPlayers(const PlayerTable& table, std::size_t rows) {
    std::vector<std::size_t> remaining;
    for (std::size_t index = 1; index <= table.count(); ++index)
        remaining.push_back(index);
    std::vector<std::size_t> picked;
    while (!remaining.empty() && picked.size() < rows) {
        std::size_t pick = 0;
        std::int32_t best = 0;
        for (std::size_t i = 0; i < remaining.size(); ++i) {
            if (table.at(remaining[i]).Rating > best) {
                best = table.at(remaining[i]).Rating;
                pick = i;
            }
        }
        picked.push_back(remaining[pick]);
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return picked;
}

std::string ratingText(std::int32_t rating) {
    // Thousandths of rating / 10000, halves rounded away from zero, in integers.
    const std::int64_t magnitude = std::llabs(std::int64_t{rating});
    // Adding 5 before dividing by 10 rounds the magnitude half away from zero: 125 gives 13, shown
    // as "0.013"; -4 gives 0, so no minus sign.
    const std::int64_t thousandths = (magnitude + 5) / 10;
    std::string fraction = std::to_string(thousandths % 1000);
    fraction.insert(0, 3 - fraction.size(), '0');
    const bool negative = rating < 0 && thousandths != 0;
    return (negative ? "-" : "") + std::to_string(thousandths / 1000) + "." + fraction;
}

} // namespace kv
