#!/usr/bin/env bash
# The program as a screensaver on a real X server: the room fills the screen and the program
# ends with code 0 at a key and at a movement of the mouse (not at a twitch of a few pixels);
# it draws into a window another program made, given by --window-id or XSCREENSAVER_WINDOW as
# xscreensaver gives it, and ends when that window goes; in a window larger than its own may be
# it takes the centre (KALVIX_FOREIGN_WINDOW names the test's window maker); a window id that
# names no window is a one-line mistake with code 2 and no window. The options xscreensaver's
# settings pass are taken, each line ended by a key.
# Usage: kalvix_screensaver_e2e.sh KALVIX_BINARY [SCREENSHOT_DIR]. Exit 77 (skipped) without
# the X tools.
set -euo pipefail
source "$(dirname "$0")/e2e_lib.sh"

kalvix=${1:?usage: kalvix_screensaver_e2e.sh KALVIX_BINARY [SCREENSHOT_DIR]}
shots=${2:-$(mktemp -d)}
e2e_outer "$0" "$kalvix" "$shots" xwininfo xlogo

caption='Случайные столкновения различных тел'
sanitizer_env

# saver ARGS...: the screensaver started with ARGS, its process in pid.
saver() {
    QT_QPA_PLATFORM=xcb "$kalvix" --screensaver --count 5 "$@" &
    pid=$!
    e2e_children+=("$pid")
}

room_drawn() {
    shoot "$1"
    most_are "$side_wall" "$1" 8,512 1271,512 8,300 1271,700
}

# The whole screen; a twitch of the mouse is not the user coming back, a movement is.
xdotool mousemove 640 512
saver
poll 20 has_window "$caption" || fail "no screensaver window"
geometry "$(window_of "$caption")"
[ "$X,$Y,$W,$H" = "0,0,1280,1024" ] || fail "the room is ${W}x$H at $X,$Y, not the whole screen"
poll 10 room_drawn full_screen || fail "no room on the whole screen"
most_are "$ceiling" full_screen 640,6 300,6 980,6 || fail "no ceiling along the top"
sleep 0.5
xdotool mousemove 643 514
sleep 1
kill -0 "$pid" 2>/dev/null || fail "a twitch of the mouse ended the screensaver"
xdotool mousemove 900 800
ends_with_zero "a movement of the mouse"

saver
poll 20 has_window "$caption" || fail "no screensaver window"
poll 10 room_drawn before_key || fail "no room before the key"
xdotool key space
ends_with_zero "a key"

# The lines xscreensaver and its settings start the mode with (the settings' speed, the rate
# readout, the options every mode is given): each draws the room and ends with 0 at a key.
option_lines=(
    "--fps"
    "-fps -delay 40000"
    "--delay 0"
    "--delay 1000000 --show-rate"
    "-root -install -mono -visual default"
    "--root --delay 20000 --count 30 --fps"
)
for n in "${!option_lines[@]}"; do
    read -ra options <<<"${option_lines[$n]}"
    saver "${options[@]}"
    poll 20 has_window "$caption" || fail "no screensaver window for ${option_lines[$n]}"
    poll 10 room_drawn "options_$n" || fail "no room for ${option_lines[$n]}"
    xdotool key Return
    ends_with_zero "a key, started with ${option_lines[$n]}"
done

# A window of another program: the room is drawn into it, the screen around it stays as it was.
xlogo -geometry 320x240+200+150 &
logo=$!
e2e_children+=("$logo")
poll 10 has_window xlogo || fail "no xlogo window"
id=$(window_of xlogo)
XSCREENSAVER_WINDOW=$(printf '0x%x' "$id") saver --root
in_window() {
    shoot "$1"
    most_are "$side_wall" "$1" 205,270 515,270 && most_are "$ceiling" "$1" 360,155 &&
        [ "$(pixels "$1" 100,100)" = "$(pixels "$1" 1000,900)" ]
}
poll 10 in_window in_xlogo || fail "nothing drawn into the window of XSCREENSAVER_WINDOW"
# Its own window is a child of the one given, not a window on the screen of its own.
xwininfo -children -id "$id" | grep -qF "\"$caption\"" || fail "the room is not inside the window"
! xwininfo -root -children | grep -qF "\"$caption\"" || fail "the screensaver opened a window of its own"
kill "$logo"
ends_with_zero "its window went"

xlogo -geometry 200x100+0+0 &
logo=$!
e2e_children+=("$logo")
poll 10 has_window xlogo || fail "no xlogo window"
saver --window-id "$(window_of xlogo)"
drawn_small() { shoot "$1" && most_are "$side_wall" "$1" 4,50 195,50; }
poll 10 drawn_small in_window_id || fail "nothing drawn into the window of --window-id"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
kill "$logo"

# A window of another program larger than any of the program's own may be: the room is a child
# of at most 16384 a side in its centre, and around it the screen shows what that window draws.
if [ -n "${KALVIX_FOREIGN_WINDOW:-}" ]; then
    rm -f "$shots/foreign.id.part" # an earlier run's id would be read before this one's
    "$KALVIX_FOREIGN_WINDOW" 320 240 0x336699 >"$shots/foreign.id.part" &
    foreign=$!
    e2e_children+=("$foreign")
    poll 10 test -s "$shots/foreign.id.part" || fail "the foreign window gave no id"
    id=$(cat "$shots/foreign.id.part")
    saver --window-id "$id"
    drawn_in_foreign() { shoot "$1" && most_are "$side_wall" "$1" 4,120 315,120; }
    poll 10 drawn_in_foreign foreign_small || fail "nothing drawn into the foreign window"
    child_is() {
        [ "$(xwininfo -children -id "$id" | grep -F "\"$caption\"" |
            grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' | head -1)" = "$1" ]
    }
    child_is 320x240+0+0 || fail "the room does not fill the foreign window"
    xdotool windowsize "$id" 32767 32767
    poll 10 child_is 16384x16384+8191+8191 ||
        fail "in a 32767 x 32767 window the room is not 16384 x 16384 in its centre"
    shoot foreign_large
    [ "$(pixels foreign_large 640,512)" = 'srgb(51,102,153)' ] ||
        fail "around the room the screen does not show the foreign window"
    xdotool windowsize "$id" 320 240
    poll 10 child_is 320x240+0+0 || fail "the room does not follow the window back to 320 x 240"
    poll 10 drawn_in_foreign foreign_small_again || fail "nothing drawn after the window shrank"
    kill "$foreign"
    ends_with_zero "the foreign window went"
fi

# A window id that names no window, on the command line and from xscreensaver.
status=0
err=$(QT_QPA_PLATFORM=xcb "$kalvix" --screensaver --window-id 0x7ffff00 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] || fail "exit code $status for a window that does not exist: $err"
grep -qx 'kalvix: --window-id 0x7ffff00: the X server has no such window.' <<<"$err" ||
    fail "no one-line answer for a window that does not exist: $err"
no_window "$caption" || fail "a window opened for a window that does not exist"
status=0
err=$(XSCREENSAVER_WINDOW=0x7ffff00 QT_QPA_PLATFORM=xcb "$kalvix" --screensaver 2>&1 >/dev/null) ||
    status=$?
[ "$status" -eq 2 ] || fail "exit code $status for an XSCREENSAVER_WINDOW that does not exist: $err"
grep -qx 'kalvix: XSCREENSAVER_WINDOW 0x7ffff00: the X server has no such window.' <<<"$err" ||
    fail "the answer for an XSCREENSAVER_WINDOW that does not exist does not name it: $err"
echo "screensaver checked; screenshots in $shots"
