#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The game's start against a bare Qt Widgets program that shows one 800 x 600 JPEG (the game's
# logo), on a virtual X display, alternately, ROUNDS (default 9) runs each: time to the first
# mapped window and VmHWM one second after it, their medians and ratios. The game runs on a
# copy of its program folder with sound on (Sound=1, SDL's dummy audio driver), so that the
# sounds are unpacked, into a private runtime folder in RAM as on a desktop.
# Usage: bench/startup_probe.sh [BUILD_DIR] [ROUNDS]
if [ -z "${KV_PROBE_DISPLAY:-}" ]; then
    KV_PROBE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
targets="kv-content kvadrella bare_window startup_probe kvadrella-tool"
. "$(dirname "$0")/prelude.sh"
rounds=${1:-9}
cp -r "$build/game" "$data/game"
printf '[Sound]\r\nSound=1\r\n' >"$data/game/option.ini"
"$build/bin/kvadrella-tool" unpack "$build/game/data/Img.vah" "$data/pictures" >/dev/null
run=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$data" "$run"' EXIT
chmod 700 "$run"
"$build/bench/startup_probe" "$rounds" \
    game "env XDG_RUNTIME_DIR='$run' SDL_AUDIODRIVER=dummy '$data/game/kvadrella'" \
    "bare window" "env XDG_RUNTIME_DIR='$run' '$build/bench/bare_window' '$data/pictures/logo.jpg'" \
    1.5 1.3
