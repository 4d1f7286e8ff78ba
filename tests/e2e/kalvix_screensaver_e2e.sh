#!/usr/bin/env bash
# The program as a screensaver on a real X server: the room fills the screen and the program
# ends with code 0 at a key and at a movement of the mouse (not at a twitch of a few pixels);
# it draws into a window another program made, given by --window-id or XSCREENSAVER_WINDOW as
# xscreensaver gives it, and ends when that window goes; a window id that names no window is a
# one-line mistake with code 2 and no window.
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

# A window id that names no window.
status=0
err=$(QT_QPA_PLATFORM=xcb "$kalvix" --screensaver --window-id 0x7ffff00 2>&1 >/dev/null) || status=$?
[ "$status" -eq 2 ] || fail "exit code $status for a window that does not exist"
grep -qx 'kalvix: --window-id 0x7ffff00: the X server has no such window.' <<<"$err" ||
    fail "no one-line answer for a window that does not exist: $err"
no_window "$caption" || fail "a window opened for a window that does not exist"
echo "screensaver checked; screenshots in $shots"
