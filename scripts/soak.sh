#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The long soak: random games through the real game screen in virtual time, every game's
# winnings checked against the player files (GameSoakTest in tests/game).
#   scripts/soak.sh [BUILD_DIR] [GAMES] [RUNS]
# plays GAMES games in each of RUNS runs, each run from its own seed (1, 2, ...), one after the
# other at low priority. A sanitizer build (build-san) works as well and also reports memory
# errors. Prints the games, roubles and seconds of each run; exits non-zero at the first failure.
set -eu
build=${1:-build}
games=${2:-10000}
runs=${3:-1}
prefix=
[ -e "$build/CMakeCache.txt" ] && grep -q '^KV_TEST_PREFIX:STRING=san\.' "$build/CMakeCache.txt" &&
    prefix=san.
tests="$build/tests/game/kv-game-ui-tests"
[ -x "$tests" ] || { echo "soak: $tests not built" >&2; exit 2; }
run=1
while [ "$run" -le "$runs" ]; do
    start=$(date +%s)
    out=$(KV_SOAK_GAMES=$games KV_SOAK_SEED=$run ASAN_OPTIONS=detect_leaks=0 \
          nice -n 19 "$tests" --gtest_filter='GameSoakTest.*' 2>&1) || {
        printf '%s\n' "$out" | tail -n 40 >&2
        echo "soak: run $run (seed $run) failed" >&2
        exit 1
    }
    end=$(date +%s)
    figures=$(printf '%s\n' "$out" | sed -n 's/^soak: //p')
    echo "run $run, seed $run: $figures, $((end - start)) s${prefix:+ (sanitizers)}"
    run=$((run + 1))
done
