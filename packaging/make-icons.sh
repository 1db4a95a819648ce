#!/usr/bin/env bash
# Draws the Windows programs' icons (editor/win/Tavrel.ico, packer/win/Brisko.ico) from the same
# shapes as tavrel.svg and brisko.svg, at 16, 32, 48 and 256 pixels, with ImageMagick's own
# drawing (it needs no SVG reader). The .ico files are committed; run this after changing a
# drawing.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The 16-unit drawings (the SVGs' view box) in ImageMagick's drawing language.
tavrel='fill "#F4F1E4" rectangle 1,2 15,14
fill "#556B2F" rectangle 1,2 15,5
fill "#C8A040" rectangle 1,8 15,11
fill none stroke "#3A3A3A" stroke-width 0.5
line 4.5,2 4.5,14 line 8,2 8,14 line 11.5,2 11.5,14
line 1,5 15,5 line 1,8 15,8 line 1,11 15,11
rectangle 1,2 15,14'
brisko='stroke "#3A3A3A" stroke-width 0.5
fill "#8B6B3A" rectangle 2,4 14,14
fill "#556B2F" rectangle 2,2 14,5
stroke none fill "#C8A040" rectangle 7,2 9,14'

draw() {  # NAME DRAWING OUTPUT
    local sizes=()
    for size in 16 32 48 256; do
        convert -size "${size}x${size}" xc:none \
            -draw "scale $(awk -v s="$size" 'BEGIN { print s / 16 "," s / 16 }') $2" \
            "$work/$1-$size.png"
        sizes+=("$work/$1-$size.png")
    done
    convert "${sizes[@]}" "$3"
}
draw tavrel "$tavrel" editor/win/Tavrel.ico
draw brisko "$brisko" packer/win/Brisko.ico
