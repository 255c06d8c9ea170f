#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes screenshots of the six screens from the running program on a virtual X display:
# scripts/screenshots.sh [BUILD_DIR] [OUT_DIR]. The program runs on a copy of the program
# folder with a few players; keys and clicks move it from screen to screen as a player would,
# and a present is bought in the shop.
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
mkdir -p "$out" "$work/presents"
# Players made outside the program fill the rating table beside the one who plays below.
cp "$root"/tests/data/players/*.ply "$work/game/players/"

shot() { xdotool mousemove 6 6 sleep 0.2 mousemove 5 5; sleep 1; import -window root "$out/$1.png"; }
key() { xdotool key "$1"; }
click() { xdotool mousemove "$1" "$2" click 1 mousemove 5 5; }

# The answer area, with the blue bar between A and B, is hidden while the winnings banner
# stands in its place.
banner_shown() {
    import -window root "$work/poll.png"
    [ "$(convert "$work/poll.png" -crop 1x1+399+516 -format '%[fx:b>0.9&&r<0.1]' info:)" = 0 ]
}

# A game: the middle of the first question, the audience's vote, the banner after the answer.
game() {
    xdotool type --delay 80 Ivan
    key Return
    sleep 22 # the start (13.5 s) and the question revealed answer by answer (6.5 s)
    shot game-question
    key F5
    sleep 10 # the vote (8.1 s)
    shot game-audience
    key a
    tries=0
    until banner_shown || [ $tries -ge 80 ]; do sleep 0.25; tries=$((tries + 1)); done
    cp "$work/poll.png" "$out/game-banner.png"
    sleep 12 # the game ends and the screen returns to the sign-in
}

# The audience's bar for A stands in the chart on the left, gold against the dark hall.
vote_shown() {
    import -window root "$work/poll.png"
    [ "$(convert "$work/poll.png" -crop 1x1+65+340 -format '%[fx:r>0.6]' info:)" = 1 ]
}

# The rules walkthrough from the about screen: its audience step, with the fixed vote (about
# a minute in), then the rest of the script and back on the about screen.
walkthrough() {
    key F1
    tries=0
    until vote_shown || [ $tries -ge 360 ]; do sleep 0.25; tries=$((tries + 1)); done
    cp "$work/poll.png" "$out/walkthrough-audience.png"
    sleep 15
}

# Sign in to the shop as Ann (password x1), choose the second present and buy it into a
# folder of the work area.
shop() {
    click 678 105; sleep 0.5; key Home; key Return
    click 678 161; xdotool type --delay 80 x1; key Return
    click 150 154
    click 678 315; sleep 2
    xdotool type --delay 30 "$work/presents"; key Return
    sleep 2
    [ -n "$(ls "$work/presents")" ] || echo "screenshots: the present was not unpacked" >&2
}

# The options with edits not yet confirmed: two colours from the colour chooser (it opens
# over the middle of the window), the other resolution and colour depth, full screen, a scale
# of 110 and sound off. "Отмена" then drops them all.
choose_colour() { # SWATCH_Y CELL_X CELL_Y: a swatch, then a cell of the chooser's basic colours
    click 574 "$1"; sleep 1
    click "$2" "$3"; click 517 439; sleep 0.5
}
options_edited() {
    choose_colour 208 150 124 # the idle button: navy
    choose_colour 340 318 148 # the idle caption: cyan
    click 574 120; click 694 120; click 694 164; click 574 472
    xdotool mousemove 560 164 click 1 key ctrl+a type 10
    shot options-edited
}

# A private runtime folder: another run of the program would share (and empty) the assets.
# A fixed seed draws the same questions, phrases and pictures every time.
mkdir -m 700 "$work/run"
# Sound goes to SDL's silent driver, so that sound can be switched on the options screen and
# nothing is heard.
SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work/run" "$work/game/kvadrella" --seed "${KV_SEED:-1}" &
program=$!
xdotool mousemove 5 5 # the pointer rests on the background; keys go to the window under it
shot logo
sleep 3
shot menu
key Return; shot game
game
key Escape
key r; shot rating
click 508 565; shop; shot shop; key Escape
key Escape
key p; shot options
options_edited
key Escape
key F1; shot about; walkthrough; key Escape
key Escape
wait "$program"
