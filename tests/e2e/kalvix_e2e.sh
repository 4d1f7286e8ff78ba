#!/usr/bin/env bash
# Starts the real program under Xvfb and uses it as a person would: opens a scene from the
# menu, checks the walls' colours on the screen, adds a figure with the right button, pauses
# and resumes with the key 'з', and leaves through "В&ыход" and OK, expecting exit code 0.
# Usage: kalvix_e2e.sh KALVIX_BINARY [SCREENSHOT_DIR]. Exit 77 (skipped) without Xvfb or xdotool.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

kalvix=${1:?usage: kalvix_e2e.sh KALVIX_BINARY [SCREENSHOT_DIR]}
shots=${2:-$(mktemp -d)}
e2e_outer "$0" "$kalvix" "$shots" xwininfo

start_program "$kalvix"
# "&Сцена" -> "&Открыть сцену": Alt+С opens the popup on its first item, Enter chooses it
# (its mnemonic letter is shared with "&Опции", so that letter would only move between them).
menu Cyrillic_es Return
# "&Окна" -> "К&олонки": the scene takes the whole client area.
menu Cyrillic_o Cyrillic_o

# Points inside the scene, as fractions of the main window: the side walls halfway down near
# the edges, the ceiling in the middle near the top.
left_wall=("$((FX + FW * 5 / 100)),$((FY + FH * 50 / 100))"
    "$((FX + FW * 5 / 100)),$((FY + FH * 58 / 100))"
    "$((FX + FW * 8 / 100)),$((FY + FH * 54 / 100))")
right_wall=("$((FX + FW * 95 / 100)),$((FY + FH * 50 / 100))"
    "$((FX + FW * 95 / 100)),$((FY + FH * 58 / 100))"
    "$((FX + FW * 92 / 100)),$((FY + FH * 54 / 100))")
ceiling_points=("$((FX + FW * 45 / 100)),$((FY + FH * 14 / 100))"
    "$((FX + FW * 50 / 100)),$((FY + FH * 12 / 100))"
    "$((FX + FW * 55 / 100)),$((FY + FH * 14 / 100))")
room_shown() {
    shoot scene &&
        most_are "$side_wall" scene "${left_wall[@]}" &&
        most_are "$side_wall" scene "${right_wall[@]}" &&
        most_are "$ceiling" scene "${ceiling_points[@]}"
}
if ! poll 15 room_shown; then
    pixels scene "${left_wall[@]}" "${right_wall[@]}" "${ceiling_points[@]}"
    fail "the scene's walls are not where they belong"
fi
echo "scene open: side walls and ceiling in their colours"

# The right button opens the add-figure dialog; pick the first kind and press "Добавить".
xdotool mousemove $((FX + FW / 2)) $((FY + FH * 60 / 100)) click 3
add_caption='Добавить фигуру в сцену'
poll 10 has_window "$add_caption" || fail "no add-figure dialog"
dialog=$(window_of "$add_caption")
sleep 0.5 # placed over its parent and painted
geometry "$dialog"
shoot_window add_figure "$dialog"
click_units "$X" "$Y" "$W" "$H" 30 16 197 80  # the list's first item
sleep 0.3
click_units "$X" "$Y" "$W" "$H" 161 18 197 80 # "Добавить"
poll 10 no_window "$add_caption" || fail "the add-figure dialog stays open"
echo "figure added"

# 'з' pauses every scene: the picture settles, and then stays as it is.
focus_main_window
xdotool key Cyrillic_ze
shoot paused_1
settled() {
    sleep 0.3
    shoot paused_2
    same_pixels paused_1 paused_2 "$FX" "$FY" "$FW" "$FH" && return 0
    mv "$shots/paused_2.png" "$shots/paused_1.png"
    return 1
}
poll 15 settled || fail "the scene did not stop after the pause key"
sleep 1
shoot paused_2
same_pixels paused_1 paused_2 "$FX" "$FY" "$FW" "$FH" || fail "the scene moved while paused"
echo "paused"

# 'з' again resumes: the picture changes (soon, though a loaded machine may be slow to show it).
focus_main_window
xdotool key Cyrillic_ze
sleep 0.5
shoot running_1
moved() {
    sleep 0.4
    shoot running_2
    ! same_pixels running_1 running_2 "$FX" "$FY" "$FW" "$FH"
}
poll 15 moved || fail "the scene did not move after resuming"
echo "running again"

exit_program
