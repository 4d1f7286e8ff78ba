#!/usr/bin/env bash
# Draws the scene window's icon with ImageMagick into resources/icons/200.png: a smaller room
# inside a window frame, with a body and its reflection; 256 x 256 pixels, without time stamps,
# so running it again gives the same file. The application's own icon, the same room with a
# cube, is drawn as vector source in resources/desktop/kalvix.svg, and the build renders it.
set -euo pipefail
out="$(cd "$(dirname "$0")/../.." && pwd)/resources/icons"
mkdir -p "$out"

side='rgb(47,114,185)'
ceiling='rgb(18,129,135)'
edge='rgb(12,40,70)'

# room X0 Y0 X1 Y1 BX0 BY0 BX1 BY1: a room whose front opening is the first rectangle and
# whose back wall, with its picture of hills under a sun, is the second.
room() {
    local x0=$1 y0=$2 x1=$3 y1=$4 bx0=$5 by0=$6 bx1=$7 by1=$8
    local hy=$(((by0 + by1) / 2 + 6)) sx=$((bx0 + (bx1 - bx0) / 3)) sy=$((by0 + (by1 - by0) / 3))
    cat <<MVG
stroke $edge
stroke-width 2
fill $ceiling
polygon $x0,$y0 $x1,$y0 $bx1,$by0 $bx0,$by0
fill $side
polygon $x0,$y0 $bx0,$by0 $bx0,$by1 $x0,$y1
polygon $x1,$y0 $bx1,$by0 $bx1,$by1 $x1,$y1
fill black
polygon $x0,$y1 $bx0,$by1 $bx1,$by1 $x1,$y1
fill rgb(238,214,150)
rectangle $bx0,$by0 $bx1,$by1
stroke none
fill rgb(232,120,40)
circle $sx,$sy $((sx + (bx1 - bx0) / 10)),$sy
fill rgb(70,140,60)
polygon $((bx0 + 1)),$by1 $((bx0 + 1)),$hy $(((bx0 + bx1) / 2)),$((hy - 12)) $((bx1 - 1)),$((hy + 4)) $((bx1 - 1)),$by1
MVG
}

# octahedron CX CY R LIGHT DARK: a double pyramid seen slightly from the side
octahedron() {
    local cx=$1 cy=$2 r=$3 w=$(($3 * 2 / 3))
    local fx=$((cx + w / 3)) fy=$((cy + w / 4))
    cat <<MVG
stroke rgb(0,30,10)
stroke-width 2
fill $4
polygon $cx,$((cy - r)) $((cx - w)),$cy $fx,$fy
polygon $cx,$((cy + r)) $fx,$fy $((cx + w)),$cy
fill $5
polygon $cx,$((cy - r)) $fx,$fy $((cx + w)),$cy
polygon $cx,$((cy + r)) $((cx - w)),$cy $fx,$fy
MVG
}

render() {
    local file=$1
    convert -size 256x256 xc:none -draw "$(cat)" \
        -strip -define png:exclude-chunks=date,time "png32:$file"
}

{
    cat <<MVG
stroke rgb(40,40,48)
stroke-width 4
fill rgb(210,214,222)
roundrectangle 6,14 250,242 14,14
stroke none
fill rgb(52,78,150)
roundrectangle 8,16 248,54 10,10
rectangle 8,40 248,54
fill rgb(230,230,240)
rectangle 206,26 222,42
rectangle 228,26 244,42
MVG
    room 18 62 238 232 98 112 158 168
    octahedron 128 208 14 'rgb(40,110,60)' 'rgb(20,70,35)'
    octahedron 128 140 30 'rgb(140,230,120)' 'rgb(60,170,70)'
} | render "$out/200.png"
echo "Wrote $out/200.png"
