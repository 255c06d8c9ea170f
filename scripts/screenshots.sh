#!/bin/sh
# Takes screenshots of the six screens from the running program on a virtual X display:
# scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]. The program runs on a copy of the program
# folder; keys and clicks move it from screen to screen as a player would.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=${2:-$root/docs/screenshots}
if [ -z "${DISPLAY:-}" ] || [ -z "${KV_SCREENSHOTS_INNER:-}" ]; then
    KV_SCREENSHOTS_INNER=1 exec xvfb-run -a -s "-screen 0 800x600x24" "$0" "$build" "$out"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/game" "$work/game"
mkdir -p "$out"

shot() { xdotool mousemove 6 6 sleep 0.2 mousemove 5 5; sleep 1; import -window root "$out/$1.png"; }
key() { xdotool key "$1"; }
click() { xdotool mousemove "$1" "$2" click 1 mousemove 5 5; }

"$work/game/kvadrella" &
program=$!
xdotool mousemove 5 5 # the pointer rests on the background; keys go to the window under it
shot logo
sleep 3
shot menu
key Return; shot game; key Escape
key r; shot rating
click 508 565; shot shop; key Escape
key Escape
key p; shot options; key Escape
key F1; shot about; key Escape
key Escape
wait "$program"
