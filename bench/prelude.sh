# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the benchmark scripts after they set $targets: $root (the sources), $build (the
# script's first argument, else build/, taken off the arguments), the targets built there,
# and $data, a scratch folder removed at the exit.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ $# -gt 0 ] && shift
cmake --build "$build" --target $targets >/dev/null
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
