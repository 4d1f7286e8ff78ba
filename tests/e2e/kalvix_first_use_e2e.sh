#!/usr/bin/env bash
# What a newcomer meets in the first minutes, on a desktop with a window manager (openbox): the
# pause by the key in «з»'s place with a US layout active, and its mark; a room opened while
# paused shows its crystal shaded; the walls stay blue at a brightness of 140; «Удалить»
# reached by Tab; a figure added with Enter in the add-figure list; rooms told apart by the
# numbers in their captions; the F1 page; the frame's place kept over a restart; and the end
# with code 0 through «Выход».
# The back wall holds a black picture, so that in a room's pixels everything that is neither
# wall nor floor is a figure.
# Usage: kalvix_first_use_e2e.sh KALVIX_BINARY [SCREENSHOT_DIR]. Exit 77 (skipped) without the
# X tools or openbox.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

kalvix=${1:?usage: kalvix_first_use_e2e.sh KALVIX_BINARY [SCREENSHOT_DIR]}
shots=${2:-$(mktemp -d)}
e2e_outer "$0" "$kalvix" "$shots" openbox xprop xwininfo setxkbmap

start_openbox
black_picture

start_program "$kalvix" --picture "$black"
client_area

# figure_shades SHOT: how many colours other than the room's own cover 20 pixels or more of
# the room's box outside the corner of the «Пауза» mark: a figure's faces and their
# reflections.
outline='srgb(0,0,100)'
figure_shades() {
    convert "$shots/$1.png" -crop "${RW}x${RH}+${RX}+${RY}" +repage \
        -fill black -draw "rectangle $((RW - 110)),0 $RW,50" \
        -opaque "$side_wall" -opaque "$ceiling" -opaque "$outline" \
        -format %c histogram:info: |
        awk '$1 + 0 >= 20' | grep -v -c -F -e 'srgb(0,0,0)' -e '#000000' || true
}

# mark_pixels SHOT: the white pixels in the top right corner of the room, where the «Пауза»
# mark goes; no wall, floor or figure there is white.
mark_pixels() {
    convert "$shots/$1.png" -crop "$((RW / 3))x$((RH / 6))+$((RX + RW * 2 / 3))+${RY}" +repage \
        -fill black +opaque white -format %c histogram:info: |
        awk '/white|#FFFFFF/ {n += $1} END {print n + 0}'
}

# still SHOT: two shots a moment apart show the room the same.
still() {
    shoot "$1_a"
    sleep 0.4
    shoot "$1_b"
    same_pixels "$1_a" "$1_b" "$RX" "$RY" "$RW" "$RH"
}
moving() { ! still "$1"; }

# «Сцена» -> «Открыть сцену»: one room, its walls found on the screen.
menu Cyrillic_es Return
opened() {
    shoot room
    room_box room
    [ $((RW * 2)) -ge "$AW" ] && [ $((RH * 2)) -ge "$AH" ]
}
poll 10 opened || fail "no room opened"
echo "room open: walls $RW x $RH at $RX,$RY"

# With a US layout active, the key in «з»'s place ('[') pauses, and the room says so.
setxkbmap us
focus_main_window
xdotool key bracketleft
poll 10 still paused || fail "'[' on a US layout did not pause"
[ "$(mark_pixels paused_b)" -gt 20 ] || fail "no «Пауза» mark on the paused room"
echo "paused by the key in «з»'s place on a US layout; the mark shows"
xdotool key bracketleft
poll 10 moving resumed || fail "'[' again did not resume"
[ "$(mark_pixels resumed_b)" -eq 0 ] || fail "the «Пауза» mark stays while the room runs"
echo "resumed by the same key; the mark is gone"
setxkbmap ru 2>/dev/null || true

# Paused with the Pause key, and the room closed («Окна» -> «Закрыть  Все»), a room opened
# now shows its crystal shaded, face by face, where one flat polygon used to stand until the
# rooms ran again.
focus_main_window
xdotool key Pause
poll 10 still paused_old || fail "Pause did not pause"
menu Cyrillic_o Cyrillic_es
menu Cyrillic_es Return
poll 10 opened || fail "no room opened while paused"
poll 10 still paused_new || fail "the new room moves while paused"
shades=$(figure_shades paused_new_b)
[ "$shades" -ge 3 ] || fail "the paused new room's crystal shows $shades shades, not its faces"
[ "$(mark_pixels paused_new_b)" -gt 20 ] || fail "no «Пауза» mark on the new room"
echo "a room opened while paused: its crystal in $shades shades, the mark shown"
# The new room's own pause flag is clear, so its key would pause it once more; «Сцена» ->
# «Пауза» resumes, as its check mark says.
menu Cyrillic_es Cyrillic_pe
poll 10 moving running || fail "«Пауза» in the menu did not resume"
echo "resumed through «Сцена» -> «Пауза»"

# «Сцена» -> «Опции», brightness 140: the side walls are drawn saturated, still blue.
menu Cyrillic_es "Up Return"
options_caption='Опции сцены'
poll 10 has_window "$options_caption" || fail "no scene options dialog"
dialog=$(window_of "$options_caption")
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; }
poll 10 has_keyboard || fail "the scene options dialog does not get the keyboard"
# The transparency too, to 100: the glass then shows no reflection, and every pixel of the
# room that is none of its own colours is a figure's.
xdotool key Tab ctrl+a
xdotool type --delay 50 100
xdotool key Tab ctrl+a
xdotool type --delay 50 140
xdotool key Return
poll 10 no_window "$options_caption" || fail "the scene options dialog stays open"
bright_wall='srgb(67,162,255)'
brighter() {
    shoot bright
    room_box bright
    [ $((RW * 2)) -ge "$AW" ] && most_are "$bright_wall" bright \
        "$((RX + RW / 50)),$((RY + RH / 2))" "$((RX + RW / 40)),$((RY + RH * 2 / 5))" \
        "$((RX + RW - RW / 50)),$((RY + RH / 2))" "$((RX + RW - RW / 40)),$((RY + RH * 3 / 5))"
}
poll 10 brighter || fail "the walls at brightness 140 are not $bright_wall"
echo "brightness 140: the walls stay blue, $bright_wall"
bright_ceiling='srgb(26,183,191)'

# figure_box SHOT: GX GY GW GH, the box of the pixels in the room that are a figure's, outside
# the corner of the «Пауза» mark; GW is 0 when the room holds none. With the glass wholly
# transparent every reflection is one flat grey.
reflection='srgb(55,55,55)'
figure_box() {
    local box
    box=$(convert "$shots/$1.png" -crop "${RW}x${RH}+${RX}+${RY}" +repage \
        -fill black -draw "rectangle $((RW - 110)),0 $RW,50" \
        -opaque "$bright_wall" -opaque "$bright_ceiling" -opaque "$outline" -opaque "$reflection" \
        -fill white +opaque black -bordercolor black -border 1 -format '%@' info: 2>/dev/null)
    if [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -lt $((RW + 2)) ]; then
        GW=${BASH_REMATCH[1]} GH=${BASH_REMATCH[2]}
        GX=$((RX + BASH_REMATCH[3] - 1)) GY=$((RY + BASH_REMATCH[4] - 1))
    else
        GW=0 GH=0 GX=0 GY=0
    fi
}

# Paused, a click on the crystal opens its options; Tab reaches «Удалить», after the ten edits
# and «Согласен», and Space presses it: the room is empty.
menu Cyrillic_es Cyrillic_pe
poll 10 still crystal || fail "«Пауза» in the menu did not pause"
figure_box crystal_b
[ "$GW" -gt 0 ] || fail "no crystal to click in the room"
xdotool mousemove $((GX + GW / 2)) $((GY + GH / 2)) click 1
poll 10 has_window 'Кристал' || fail "a click on the crystal opened no options"
body_dialog=$(window_of 'Кристал')
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$body_dialog" ]; }
poll 10 has_keyboard || fail "the body options do not get the keyboard"
sleep 0.3
for _ in $(seq 11); do xdotool key Tab; done
shoot_window delete_focused "$body_dialog"
xdotool key space
poll 10 no_window 'Кристал' || fail "Space on the eleventh Tab did not close the body options"
empty_room() { shoot emptied && figure_box emptied && [ "$GW" -eq 0 ]; }
poll 10 empty_room || fail "the crystal is still there after «Удалить» by Tab"
echo "«Удалить» reached by Tab: the room is empty"

# The right button opens the add-figure dialog: Tab, Tab and Down select «Куб» in its list,
# and Enter adds it.
xdotool mousemove $((RX + RW / 2)) $((RY + RH * 3 / 5)) click 3
add_caption='Добавить фигуру в сцену'
poll 10 has_window "$add_caption" || fail "no add-figure dialog"
add_dialog=$(window_of "$add_caption")
has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$add_dialog" ]; }
poll 10 has_keyboard || fail "the add-figure dialog does not get the keyboard"
sleep 0.3
xdotool key Tab Tab Down
shoot_window cube_chosen "$add_dialog"
xdotool key Return
poll 10 no_window "$add_caption" || fail "Enter with «Куб» chosen did not close the dialog"
added() { shoot added && figure_box added && [ "$GW" -gt 0 ]; }
poll 10 added || fail "Enter with «Куб» chosen added no figure"
echo "Enter in the add-figure list added «Куб»"

# title_text SHOT: the middle of the title bar above the room box, where the caption is.
title_text() {
    convert "$shots/$1.png" -crop "$((RW / 2))x12+$((RX + RW / 4))+$((RY - 16))" +repage rgb:- | md5sum
}

# A third room, opened now: its caption differs from the second one's, in the same place of
# their title bars, by its number.
second_title=$(title_text added)
menu Cyrillic_es Return
third() {
    # The strip of the second room that the third leaves shows the second's outline, so the
    # front room is found by its ceiling: from its top in a column a third of the way across
    # (clear of the title bar's icon, which shows a room too), across its top row. The rooms
    # run, so a figure over the column moves on.
    shoot third || return 1
    bounds third "$ceiling" $((AX + AW / 3)) "$AY" 1 "$AH"
    RY=$BY
    bounds third "$ceiling" "$AX" "$RY" "$AW" 1
    RX=$BX RW=$BW
    [ $((RW * 2)) -ge "$AW" ] && [ "$RX" -gt "$GX0" ]
}
GX0=$RX
poll 10 third || fail "no third room opened beside the second"
[ "$(title_text third)" != "$second_title" ] || fail "the second and third rooms bear one caption"
echo "the rooms' captions differ by their numbers"

# F1 opens the controls page beside the rooms; Esc closes it.
focus_main_window
xdotool key F1
poll 10 has_window 'Управление' || fail "F1 opened no controls page"
page=$(window_of 'Управление')
sleep 0.5
shoot_window controls_page "$page"
xdotool windowactivate "$page" 2>/dev/null || true
xdotool key Escape
poll 10 no_window 'Управление' || fail "Esc did not close the controls page"
echo "F1: the controls page opened and closed"

# The frame placed and sized by hand comes back so after a restart.
xdotool windowsize "$frame" 900 640
xdotool windowmove "$frame" 130 90
placed() { geometry "$frame" && [ "$W" -eq 900 ] && [ "$H" -eq 640 ]; }
poll 10 placed || fail "the window manager did not resize the frame"
sleep 0.5
geometry "$frame"
before="$X $Y $W $H"
exit_program
start_program "$kalvix"
[ "$FX $FY $FW $FH" = "$before" ] || fail "the frame came back at $FX $FY $FW $FH, not $before"
echo "restarted: the frame is back at $before"
exit_program
