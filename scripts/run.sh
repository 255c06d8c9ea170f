#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -x "$root/build/game/kvadrella" ]; then
    exec "$root/build/game/kvadrella" "$@"
fi
exec "$root/build/bin/kvadrella-tool" --help
