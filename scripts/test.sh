#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the program (gcc) and the sanitizer build (clang, ASan +
# UBSan, fuzz targets), and runs every test of both in one ctest run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
"$root/scripts/build.sh" "$root/build-san" -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DKV_SANITIZE=ON -DKV_CONTENT=OFF -DKV_TEST_PREFIX=san.

# One ctest tree over both builds, so that the run ends with one summary.
all="$root/build-all"
mkdir -p "$all"
printf 'subdirs("%s")\nsubdirs("%s")\n' "$root/build" "$root/build-san" >"$all/CTestTestfile.cmake"
cd "$all"
ctest --output-on-failure -j2 "$@"
