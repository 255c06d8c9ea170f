#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Prepares 8 MB of mixed text and binary data, packs it with every method (stored and
# deflate by kvadrella-tool; -lh5- and -lh6- by the real LHA archiver, also kept as .lzh for
# lhasa) and runs archive_bench on it, five times each; the ratios use the medians. Usage: bench/archive_bench.sh [BUILD_DIR] [options]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ $# -gt 0 ] && shift
cmake --build "$build" --target archive_bench kvadrella-tool >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fixtures="$root/tests/archive/lzh_fixtures.py"
python3 "$fixtures" generate "$data/inputs" --size $((4 * 1024 * 1024))
tool="$build/bin/kvadrella-tool"
"$tool" pack "$data/stored.vah" "$data/inputs" --method stored >/dev/null
"$tool" pack "$data/deflate.vah" "$data/inputs" --method deflate >/dev/null
for m in lh5 lh6; do
    python3 "$fixtures" wrap $m "$data/$m.vah" "$data/inputs/text.txt" "$data/inputs/binary.bin" \
        --keep-lzh "$data/$m"
done
"$build/bench/archive_bench" --data="$data" --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true "$@"
