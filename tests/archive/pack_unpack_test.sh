#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# kvadrella-tool pack then unpack gives back the same tree with either method, with the
# files' times (to two seconds) and read-only state; names that code page 866 cannot hold
# and bad arguments are refused. Usage: pack_unpack_test.sh TOOL
set -eu
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/in/Картинки/sub"
printf 'Квадрелла\r\n' >"$work/in/readme.txt"
head -c 70000 /dev/urandom >"$work/in/Картинки/sub/noise.bin"
seq 1 20000 >"$work/in/Картинки/numbers.txt"
: >"$work/in/empty"
touch -d "2020-05-06 07:08:10" "$work/in/readme.txt"
chmod a-w "$work/in/Картинки/numbers.txt"
for method in stored deflate; do
    out="$work/out-$method"
    "$tool" pack "$work/$method.vah" "$work/in" --method $method >/dev/null
    [ "$("$tool" unpack "$work/$method.vah" "$out")" = 4 ]
    diff -r "$work/in" "$out"
    [ "$(stat -c %Y "$out/readme.txt")" = "$(stat -c %Y "$work/in/readme.txt")" ]
    case "$(stat -c %A "$out/Картинки/numbers.txt")" in *w*) exit 1 ;; esac
    case "$(stat -c %A "$out/readme.txt")" in *w*) ;; *) exit 1 ;; esac
done

# A file argument is stored under its own name.
"$tool" pack "$work/one.vah" "$work/in/Картинки/numbers.txt" >/dev/null
"$tool" unpack "$work/one.vah" "$work/out-one" >/dev/null
cmp "$work/in/Картинки/numbers.txt" "$work/out-one/numbers.txt"

mkdir "$work/bad"
: >"$work/bad/日本"
if "$tool" pack "$work/bad.vah" "$work/bad" 2>/dev/null; then exit 1; fi
status=0
"$tool" pack "$work/x.vah" "$work/in" --method lzh 2>/dev/null || status=$?
[ $status -eq 2 ]
status=0
"$tool" unpack "$work/missing.vah" "$work/out-missing" >/dev/null || status=$?
[ $status -eq 1 ]
