#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Long fuzzing runs of the sanitizer build's libFuzzer targets, one target at a time on one
# core at low priority:
#   scripts/fuzz-long.sh [BUILD_SAN_DIR] [SECONDS_PER_TARGET] [TARGET...]
# Each target grows its own corpus under $KV_FUZZ_DIR/<target> (default /tmp/kv-fuzz), from
# the seed corpus in tests/fuzz/corpus, so a later run goes on where this one stopped. Crash
# inputs are left there as crash-*; replay one with `BUILD_SAN_DIR/tests/fuzz/TARGET FILE`
# and add it as a row of the reader's tests. Prints executions, coverage (edges, features),
# corpus size and the processor seconds the target really had (a run on a busy machine gets
# fewer than its SECONDS) per target; exits non-zero when a target found a fault.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-san}
seconds=${2:-1800}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
targets=$*
if [ -z "$targets" ]; then
    targets=$(ls "$here/tests/fuzz/corpus")
fi
work=${KV_FUZZ_DIR:-/tmp/kv-fuzz}
status=0
printf '%-26s %12s %8s %8s %8s %8s %s\n' target executions edges features corpus cpu_s result
for target in $targets; do
    fuzzer="$build/tests/fuzz/$target"
    [ -x "$fuzzer" ] || { echo "fuzz: $fuzzer not built" >&2; status=2; continue; }
    mkdir -p "$work/$target"
    log="$work/$target.log"
    result=clean
    ASAN_OPTIONS=detect_leaks=1 /usr/bin/time -f '%U %S' -o "$work/$target.cpu" \
        nice -n 19 "$fuzzer" -max_total_time="$seconds" \
        -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$work/$target/" "$work/$target" "$here/tests/fuzz/corpus/$target" \
        >"$log" 2>&1 || { result="FAULT (see $log)"; status=1; }
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    last=$(grep -E '^#[0-9]+' "$log" | tail -n 1)
    edges=$(printf '%s\n' "$last" | sed -n 's/.* cov: \([0-9]*\).*/\1/p')
    features=$(printf '%s\n' "$last" | sed -n 's/.* ft: \([0-9]*\).*/\1/p')
    corpus=$(ls "$work/$target" | grep -vc '^crash-\|^leak-\|^timeout-\|^oom-' || true)
    cpu=$(awk '/^[0-9.]+ [0-9.]+$/ { printf "%.0f", $1 + $2 }' "$work/$target.cpu")
    printf '%-26s %12s %8s %8s %8s %8s %s\n' "$target" "${execs:-?}" "${edges:-?}" \
        "${features:-?}" "$corpus" "${cpu:-?}" "$result"
done
exit $status
