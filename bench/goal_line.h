// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iostream>
#include <string>

// One line per goal, the form bench/speed.sh collects: "what: ratio unit (goal >= g, met)",
// then the note, if any.
inline void printGoal(const std::string& what, double ratio, const std::string& unit,
                      const char* relation, double goal, const std::string& note = "") {
    const bool met = std::string(relation) == ">=" ? ratio >= goal : ratio <= goal;
    std::cout << what << ": " << ratio << unit << " (goal " << relation << " " << goal
              << (met ? ", met)" : ", NOT met)") << note << "\n";
}
