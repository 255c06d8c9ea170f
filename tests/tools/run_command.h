// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs one of kvadrella-tool's commands in the test's process and captures what it prints.

#include "command.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kv::tool {

struct Outcome {
    int status;
    std::string out, err;
};

inline Outcome run(const Command& command, std::vector<std::string> args) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = command.run(args);
    std::string out = testing::internal::GetCapturedStdout();
    return {status, std::move(out), testing::internal::GetCapturedStderr()};
}

} // namespace kv::tool
