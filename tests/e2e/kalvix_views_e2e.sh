#!/usr/bin/env bash
# The «Вид» menu under a window manager (openbox): each view of the drawing turned on through
# the menu over a paused room shows on the screen in its own colours, and turned off leaves the
# room's frame exactly as it was; the perspective view tells the depth of the figure under the
# mouse; a room opened later has its own views, none at first; and --view turns them on in
# every room from the start.
# The back wall holds a black picture, so that in a room's pixels everything that is neither
# wall nor floor is a figure or a view.
# It also saves the room's picture through «Сохранить картинку…».
# Usage: kalvix_views_e2e.sh KALVIX_BINARY [SCREENSHOT_DIR]. Exit 77 (skipped) without the X
# tools or openbox.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

kalvix=${1:?usage: kalvix_views_e2e.sh KALVIX_BINARY [SCREENSHOT_DIR]}
shots=${2:-$(mktemp -d)}
e2e_outer "$0" "$kalvix" "$shots" openbox xprop xwininfo setxkbmap

start_openbox
black_picture

# The colours the views draw in, as pipeline_views.cpp gives them.
hidden_colour='srgb(255,170,60)'
normal_colour='srgb(255,255,80)'
perspective_colour='srgb(255,64,64)'
pick_colour='srgb(80,255,80)'
outline='srgb(0,0,100)'

# The room's box below the strip of the «Пауза» mark, as WxH+X+Y.
below_mark() { echo "${RW}x$((RH - RH / 6))+${RX}+$((RY + RH / 6))"; }

# count_colour SHOT COLOUR: the pixels of that colour in the room below the mark's strip.
count_colour() {
    convert "$shots/$1.png" -crop "$(below_mark)" +repage -fill black +opaque "$2" \
        -fill white -opaque "$2" -format '%[fx:int(mean*w*h+0.5)]' info:
}

# drawn_pixels SHOT: the pixels of the room below the mark's strip that are neither its walls,
# their outline nor black: figures, reflections and views.
drawn_pixels() {
    convert "$shots/$1.png" -crop "$(below_mark)" +repage \
        -fill black -opaque "$side_wall" -opaque "$ceiling" -opaque "$outline" \
        -fill white +opaque black -format '%[fx:int(mean*w*h+0.5)]' info:
}

same_room() { same_pixels "$1" "$2" "$RX" "$RY" "$RW" "$RH"; }

# still SHOT: two shots a moment apart show the room the same.
still() {
    shoot "$1_a"
    sleep 0.4
    shoot "$1_b"
    same_room "$1_a" "$1_b"
}

# view_shows SHOT: the shot differs from the paused room without views.
view_shows() {
    shoot "$1"
    ! same_room "$1" paused_b
}
view_gone() {
    shoot "$1"
    same_room "$1" paused_b
}

opened() {
    shoot room
    room_box room
    [ $((RW * 2)) -ge "$AW" ] && [ $((RH * 2)) -ge "$AH" ]
}

# The frame with a room of a cube, an icosahedron and the intersecting plates besides its
# crystal, paused so that every view goes over the same frame.
start_program "$kalvix" --picture "$black" --figures 0,1,4
focus_main_window
AX=$FX AY=$FY AW=$FW AH=$FH # the room opens at the start: look for it in the whole frame
poll 10 opened || fail "no room at the start with --figures"
focus_main_window
xdotool key Pause
poll 10 still paused || fail "Pause did not pause"
room_box paused_b
echo "paused room: $RW x $RH at $RX,$RY, $(drawn_pixels paused_b) pixels of figures"

# view NAME KEY CHECK: «Вид» -> the item of that key shows the view, CHECK holds on its shot,
# and the item again takes it away, leaving the frame as it was.
view() {
    local name=$1 key=$2 check=$3
    menu Cyrillic_ve "$key"
    poll 10 view_shows "view_$name" || fail "«Вид»: $name shows nothing"
    "$check" "view_$name" || fail "«Вид»: $name does not look as it should"
    menu Cyrillic_ve "$key"
    poll 10 view_gone "view_${name}_off" || fail "«Вид»: $name stays after it is turned off"
    echo "«Вид»: $name shown, and gone again"
}

wireframe_check() { # outlines over the empty room: far fewer pixels than the filled faces
    local filled outlined
    filled=$(drawn_pixels paused_b)
    outlined=$(drawn_pixels "$1")
    echo "  filled $filled pixels, outlined $outlined"
    [ $((outlined * 2)) -lt "$filled" ] && [ "$outlined" -gt 50 ]
}
has_colour() { [ "$(count_colour "$1" "$2")" -gt "$3" ]; }
hidden_check() { has_colour "$1" "$hidden_colour" 20; }
normals_check() { has_colour "$1" "$normal_colour" 20; }
order_check() { has_colour "$1" white 10; } # the numbers' light text
perspective_check() { has_colour "$1" "$perspective_colour" 100; }
pick_check() { has_colour "$1" "$pick_colour" 100; }

view wireframe Cyrillic_ka wireframe_check
view hidden Cyrillic_en hidden_check
view normals Cyrillic_er normals_check
view order Cyrillic_pe order_check
view perspective Cyrillic_ie perspective_check
view pick Cyrillic_ze pick_check

# All six at once, for a look.
for key in Cyrillic_ka Cyrillic_en Cyrillic_er Cyrillic_pe Cyrillic_ie Cyrillic_ze; do
    menu Cyrillic_ve "$key"
done
poll 10 view_shows view_all || fail "the six views together show nothing"
for key in Cyrillic_ka Cyrillic_en Cyrillic_er Cyrillic_pe Cyrillic_ie Cyrillic_ze; do
    menu Cyrillic_ve "$key"
done
poll 10 view_gone view_none || fail "the views stay after all are turned off"
echo "all six views together, and none again"

# A room opened now has views of its own: none. Alone with its crystal, its pick square shows
# where to hover for the perspective's depth.
menu Cyrillic_o Cyrillic_es # «Окна» -> «Закрыть  Все»
menu Cyrillic_es Return
poll 10 opened || fail "no second room opened"
shoot second_room
for colour in "$hidden_colour" "$normal_colour" "$perspective_colour" "$pick_colour"; do
    [ "$(count_colour second_room "$colour")" -eq 0 ] || fail "the new room shows $colour"
done
echo "the new room shows no view"
menu Cyrillic_ve Cyrillic_ze
menu Cyrillic_ve Cyrillic_ie
# The square wholly in the room, clear of the mark's strip and with room for the text under it.
square_shown() {
    shoot crystal_square
    bounds crystal_square "$pick_colour" "$RX" "$RY" "$RW" "$RH"
    [ "$BW" -gt 20 ] && [ "$BX" -gt $((RX + 10)) ] && [ $((BX + BW)) -lt $((RX + RW - 10)) ] &&
        [ "$BY" -gt $((RY + RH / 6 + 10)) ] && [ $((BY + BH)) -lt $((RY + RH - 60)) ]
}
# A paused crystal may stand at an edge: then the room runs a moment and is paused again.
placed=
for _ in $(seq 20); do
    poll 3 square_shown && placed=1 && break
    menu Cyrillic_es Cyrillic_pe
    sleep 0.7
    menu Cyrillic_es Cyrillic_pe
    poll 10 still moved_on || fail "«Сцена» -> «Пауза» did not pause the room again"
done
[ -n "$placed" ] || fail "no pick square wholly inside the room around the crystal"
echo "the crystal's pick square: $BW x $BH at $BX,$BY"
# Over the figure its z and f(z) appear, in light text above it.
xdotool mousemove $((BX + BW / 2)) $((BY + BH / 2))
hover_text() {
    shoot hover
    [ "$(count_colour hover white)" -gt "$(count_colour crystal_square white)" ]
}
poll 10 hover_text || fail "no depth under the figure beneath the mouse"
echo "hovering over the crystal shows its depth"
xdotool mousemove $((RX + 5)) $((RY + RH - 5))

# «Файл» -> «Сохранить картинку…» (Ctrl+S) writes the room's frame with its views as a PNG of
# the room's size: the pick squares are in it.
saved="$shots/saved_frame.png"
rm -f "$saved"
focus_main_window
xdotool key ctrl+s
poll 10 has_window 'Сохранить картинку' || fail "Ctrl+S opened no file dialog"
save_dialog=$(window_of 'Сохранить картинку')
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$save_dialog" ]; }
poll 10 has_keyboard || fail "the file dialog does not get the keyboard"
sleep 0.5
shoot_window save_dialog "$save_dialog"
# Typed on a US layout: xdotool remapping Latin letters onto the Russian one drops some.
setxkbmap us
xdotool key ctrl+a
xdotool type --delay 20 "$saved"
setxkbmap ru 2>/dev/null || true
xdotool key Return
poll 10 no_window 'Сохранить картинку' || fail "the file dialog stays open"
written() { [ -s "$saved" ]; }
poll 10 written || fail "no picture written to $saved"
# Of the room's size: the walls seen on the screen span it up to their outline's few pixels.
read -r format sw sh < <(identify -format '%m %w %h\n' "$saved")
size="$format ${sw}x${sh}"
[ "$format" = PNG ] && [ $((sw - RW)) -ge 0 ] && [ $((sw - RW)) -le 8 ] &&
    [ $((sh - RH)) -ge 0 ] && [ $((sh - RH)) -le 8 ] ||
    fail "the saved picture is $size, not a PNG of the room's ${RW}x${RH}"
[ "$(convert "$saved" -fill black +opaque "$pick_colour" -fill white -opaque "$pick_colour" \
    -format '%[fx:int(mean*w*h+0.5)]' info:)" -gt 100 ] || fail "the saved frame has no pick squares"
echo "Ctrl+S saved the room's frame with its views: $size"

exit_program

# --view from the command line: every room the run opens shows them.
start_program "$kalvix" --picture "$black" --figures 0,4 --view normals,pick
AX=$FX AY=$FY AW=$FW AH=$FH
poll 10 opened || fail "no room at the start with --figures"
views_on() {
    shoot cmdline_views
    [ "$(count_colour cmdline_views "$normal_colour")" -gt 20 ] &&
        [ "$(count_colour cmdline_views "$pick_colour")" -gt 100 ]
}
poll 10 views_on || fail "--view normals,pick shows no normals and pick squares"
echo "--view normals,pick: both shown from the start"
exit_program
