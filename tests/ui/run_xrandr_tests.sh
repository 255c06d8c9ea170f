#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the XRandR test program against Xorg with the dummy video driver (which, unlike Xvfb,
# offers several display modes): run_xrandr_tests.sh TEST_PROGRAM [gtest options].
# Starting Xorg needs root and the xserver-xorg-video-dummy package; without them the
# script exits 77, which ctest reports as skipped.
set -u
program=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
command -v Xorg >/dev/null 2>&1 || { echo "Xorg is not installed"; exit 77; }
[ "$(id -u)" -eq 0 ] || { echo "Xorg with the dummy driver needs root"; exit 77; }

work=$(mktemp -d)
display=57
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xorg ":$display" -config "$here/xorg-dummy.conf" -noreset -nolisten tcp \
    -logfile "$work/Xorg.log" >"$work/out" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$display" ] && break
    sleep 0.2
done
[ -e "/tmp/.X11-unix/X$display" ] || { echo "Xorg did not start:"; cat "$work/out"; exit 77; }
DISPLAY=":$display" "$program" "$@"
