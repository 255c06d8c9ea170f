#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program against Xorg with the dummy video driver (which, unlike Xvfb, offers
# several display modes): run_xrandr_tests.sh TEST_PROGRAM [gtest options].
# Starting Xorg needs root and the xserver-xorg-video-dummy package; without them the
# script exits 77, which ctest reports as skipped. With KV_REQUIRE_XORG set (the CI sets it)
# a server that cannot start is a failure instead.
set -u
program=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
cannot_run() {
    echo "$1"
    [ -n "${KV_REQUIRE_XORG:-}" ] && exit 1
    exit 77
}
command -v Xorg >/dev/null 2>&1 || cannot_run "Xorg is not installed"
[ "$(id -u)" -eq 0 ] || cannot_run "Xorg with the dummy driver needs root"

work=$(mktemp -d)
# The server takes the first free display number and writes it to the file.
Xorg -displayfd 3 -config "$here/xorg-dummy.conf" -noreset -nolisten tcp \
    -logfile "$work/Xorg.log" >"$work/out" 2>&1 3>"$work/display" &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    kill -0 $server 2>/dev/null || break
    sleep 0.2
done
display=$(cat "$work/display")
[ -n "$display" ] || { cat "$work/out"; cannot_run "Xorg did not start"; }
DISPLAY=":$display" "$program" "$@"
