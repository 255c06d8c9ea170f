#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every speed benchmark and ends with each ratio against its goal: the archive reader
# (archive_bench.sh), the question bases' count and draw (question_base_bench.sh) and the
# game's start against a bare Qt window (startup_probe.sh, ROUNDS runs each, default 9). The
# count and the draw on 100,000 questions are also set against the bare window's time to its
# first window, measured in the same run. Usage: bench/speed.sh [BUILD_DIR] [ROUNDS]
set -eu
bench=$(cd "$(dirname "$0")" && pwd)
build=${1:-$bench/../build}
rounds=${2:-9}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

"$bench/archive_bench.sh" "$build" | tee "$out/archives"
"$bench/question_base_bench.sh" "$build" | tee "$out/questions"
"$bench/startup_probe.sh" "$build" "$rounds" | tee "$out/start"

echo
echo "Goals:"
grep -h "(goal" "$out/archives" "$out/questions" "$out/start"
# The count and the draw against the bare window, by real and by processor time.
median() { sed -n "s/^$1 \([0-9.e+-]*\) ms (processor \([0-9.e+-]*\) ms).*/\\$2/p" "$3"; }
for what in Count Draw; do
    awk -v what="$what" \
        -v ms="$(median "$what of 100000 questions:" 1 "$out/questions")" \
        -v cpu="$(median "$what of 100000 questions:" 2 "$out/questions")" \
        -v bare="$(median "bare window: median first window" 1 "$out/start")" \
        -v bareCpu="$(median "bare window: median first window" 2 "$out/start")" 'BEGIN {
        r = ms / bare
        printf "%s of 100000 questions vs the bare window'\''s first window: %.3g x (goal <= 1, %s); by processor time %.3g x\n",
            what, r, r <= 1 ? "met" : "NOT met", cpu / bareCpu
    }'
done
