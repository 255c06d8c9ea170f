#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes one PNG showing every picture the build generated, each labelled with its name:
#   tools/contact-sheet.sh BUILD_DIR OUT.png
# It unpacks the program folder's picture archives and the shop's presents with the tool,
# so the sheet shows exactly what ships. Needs ImageMagick (montage).
set -eu
build=$1
out=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for archive in "$build"/game/data/Img.vah "$build"/game/data/ImgDop.vah "$build"/game/Shop/*.vah; do
    "$build"/bin/kvadrella-tool unpack "$archive" "$work/$(basename "$archive" .vah)" >/dev/null
done
# The skin at its own size (icons magnified so that their fill areas show), then the rest.
cd "$work"
label="-label %f -background #202030 -fill white -font DejaVu-Sans -pointsize 13"
montage $label -geometry '+8+8' -tile 2x Img/but*.bmp buttons.png
montage $label -filter point -resize '300%' -geometry '+8+8' -tile 6x Img/p_*.bmp icons.png
montage $label -geometry '+8+8' -tile 2x Img/zfon.bmp Img/zbar.bmp chart.png
montage $label -geometry '240x180+5+5' -tile 8x Img/fon.jpg Img/logo.jpg \
    $(ls ImgDop/* | sort -V) $(find . -path './Img*' -prune -o -name '*.jpg' -print | sort) \
    pictures.png
montage -background '#202030' -geometry '+0+4' -tile 1x buttons.png icons.png chart.png \
    pictures.png -depth 8 "$out"
