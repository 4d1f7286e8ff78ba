#!/usr/bin/env bash
# The real program on a desktop with a window manager (openbox), used with three rooms as a
# person would: opens them one after another (each must open wholly inside the client area,
# offset from the one before), cascades them (every room keeps a room-sized client area) and
# puts them in columns, confirms the scene options twice without a change (nothing may change
# on the screen or in the dialog), types a depth as soon as the dialog opens (the typed value
# replaces the shown one), and leaves through "В&ыход".
# Usage: kalvix_desktop_e2e.sh KALVIX_BINARY [SCREENSHOT_DIR]. Exit 77 (skipped) without the
# X tools or openbox.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

kalvix=${1:?usage: kalvix_desktop_e2e.sh KALVIX_BINARY [SCREENSHOT_DIR]}
shots=${2:-$(mktemp -d)}
e2e_outer "$0" "$kalvix" "$shots" openbox xprop xwininfo

start_openbox

start_program "$kalvix"

client_area

# inside_area: the walls seen in the last shot lie inside the client area, clear of its edges
# (a room cut off by the edge would leave its walls running up to it).
inside_area() {
    [ "$BW" -gt 0 ] && [ "$BX" -gt "$AX" ] && [ "$BY" -gt "$AY" ] &&
        [ $((BX + BW)) -lt $((AX + AW)) ] && [ $((BY + BH)) -lt $((AY + AH)) ]
}

# room_sized: the walls seen span at least half the client area each way (rooms, not title bars).
room_sized() { [ $((BW * 2)) -ge "$AW" ] && [ $((BH * 2)) -ge "$AH" ]; }

# "&Сцена" -> "&Открыть сцену", three times: each room opens inside the area, one step further
# right and down, so the walls seen reach further each time.
last_right=0 last_bottom=0
for room in 1 2 3; do
    menu Cyrillic_es Return
    opened() {
        shoot "opened_$room"
        bounds "opened_$room" "$side_wall" "$AX" "$AY" "$AW" "$AH"
        [ $((BX + BW)) -gt "$last_right" ] && [ $((BY + BH)) -gt "$last_bottom" ]
    }
    poll 10 opened || fail "room $room did not open below and right of the one before"
    inside_area || fail "room $room is not wholly inside the client area (walls $BW x $BH at $BX,$BY)"
    room_sized || fail "room $room is too small (walls $BW x $BH)"
    last_right=$((BX + BW)) last_bottom=$((BY + BH))
    echo "room $room open: walls $BW x $BH at $BX,$BY"
done

# "&Окна" -> "&Каскадом": every room keeps its room, the last one whole and inside the area.
menu Cyrillic_o Cyrillic_ka
cascaded() {
    shoot cascade
    bounds cascade "$side_wall" "$AX" "$AY" "$AW" "$AH"
    inside_area && room_sized
}
poll 10 cascaded || fail "the cascade leaves no rooms to see (walls $BW x $BH at $BX,$BY)"
cascade_box=("$BX" "$BY" "$BW" "$BH")
bounds cascade "$ceiling" "$AX" "$AY" "$AW" "$AH"
[ $((BW * 2)) -ge "$AW" ] || fail "the cascade's top room shows no ceiling across it"
echo "cascade: walls ${cascade_box[2]} x ${cascade_box[3]} at ${cascade_box[0]},${cascade_box[1]}"

# "&Окна" -> "К&олонки": three rooms side by side, each with both side walls.
menu Cyrillic_o Cyrillic_o
column_width=$((AW / 3))
mid=$((AY + AH / 2))
# Points of column C at fractions of its width, halfway down.
column_points() {
    local c=$1 left=$((AX + $1 * column_width))
    shift
    for percent in "$@"; do
        echo "$((left + column_width * percent / 100)),$mid" "$((left + column_width * percent / 100)),$((mid + AH / 20))"
    done
}
in_columns() {
    shoot columns
    for c in 0 1 2; do
        # shellcheck disable=SC2046
        most_are "$side_wall" columns $(column_points "$c" 5 7) || return 1
        # shellcheck disable=SC2046
        most_are "$side_wall" columns $(column_points "$c" 93 95) || return 1
    done
}
poll 10 in_columns || fail "the rooms are not in three columns"
echo "columns: three rooms side by side"

# The active room is the last one opened, in the third column. Its walls' colour at points
# that only a wall can cover there.
# shellcheck disable=SC2207
wall_points=($(column_points 2 5 7 93 95))
wall_colour() {
    pixels "$1" "${wall_points[@]}" | sort | uniq -c | sort -rn | head -1 | awk '{print $2}'
}

options_caption='Опции сцены'
# "&Сцена" -> "&Опции": from the popup's first item, Up goes round to its last.
open_options() {
    menu Cyrillic_es "Up Return"
    poll 10 has_window "$options_caption" || fail "no scene options dialog"
    dialog=$(window_of "$options_caption")
    has_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$dialog" ]; }
    poll 10 has_keyboard || fail "the scene options dialog does not get the keyboard"
    geometry "$dialog"
}
# The edits for transparency and brightness (dialog units 68..86 x 21..55 of 153 x 67): the
# depth edit holds the text cursor, which blinks.
shown_values() { echo $((X + 68 * W / 153)) $((Y + 21 * H / 67)) $((18 * W / 153)) $((34 * H / 67)); }
close_options() {
    xdotool key Return
    poll 10 no_window "$options_caption" || fail "the scene options dialog stays open"
}

# Confirmed twice without a change: the dialog shows the same values each time, and the room
# keeps its walls' colour after the second OK.
for round in 1 2 3; do
    open_options
    sleep 0.3
    shoot_window "options_$round" "$dialog"
    [ "$round" -eq 3 ] && break
    close_options
    sleep 0.5
    shoot "after_ok_$round"
done
read -r vx vy vw vh < <(shown_values)
for round in 2 3; do
    same_pixels options_1 "options_$round" $((vx - X)) $((vy - Y)) "$vw" "$vh" ||
        fail "the scene options show other values after $((round - 1)) unchanged OK"
done
first=$(wall_colour after_ok_1)
second=$(wall_colour after_ok_2)
[ "$first" = "$second" ] || fail "an unchanged OK changed the walls from $first to $second"
echo "scene options: unchanged twice, walls $second"

# Typed straight away, 3 replaces the depth shown (50, in tens): the room becomes 200 deep
# (the smallest depth), so its back wall reaches a fifth of the way in from the side, where
# the depth's "503" would leave a tiny back wall and the side wall there.
# Spread up and down the wall, so that a figure flying over some of them covers no majority.
inner_points=()
for percent in 21 23; do
    x=$((AX + 2 * column_width + column_width * percent / 100))
    for dy in $((-AH / 8)) $((-AH / 16)) 0 $((AH / 16)) $((AH / 8)); do
        inner_points+=("$x,$((mid + dy))")
    done
done
most_are "$second" after_ok_2 "${inner_points[@]}" ||
    fail "the test's points are not on the side wall before: $(pixels after_ok_2 "${inner_points[@]}")"
xdotool type --delay 50 3
close_options
deeper() {
    shoot typed
    ! most_are "$second" typed "${inner_points[@]}" && most_are "$second" typed "${wall_points[@]}"
}
poll 10 deeper || fail "the typed depth did not replace the shown one"
echo "typed 3 as soon as the dialog opened: the room is 200 deep"

exit_program
