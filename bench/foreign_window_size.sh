#!/usr/bin/env bash
# The screensaver's memory in a window of another program as that program resizes it: under
# Xvfb a plain X window of the test's own (tests/e2e/foreign_window.cpp) is made 320 x 240, the
# program draws into it with --window-id, then the window is resized to WxH and back. For each
# size it prints the room's own window, the resident set (VmRSS) and the peak so far (VmHWM).
# Usage: bench/foreign_window_size.sh KALVIX_BINARY FOREIGN_WINDOW_BINARY [WxH] [SECONDS]
# (default 32767x32767, 5 s at each size).
set -euo pipefail
source "$(dirname "$0")/../tests/e2e/e2e_lib.sh"

kalvix=${1:?usage: foreign_window_size.sh KALVIX_BINARY FOREIGN_WINDOW_BINARY [WxH] [SECONDS]}
export KALVIX_FOREIGN_WINDOW=${KALVIX_FOREIGN_WINDOW:-${2:?usage: foreign_window_size.sh KALVIX_BINARY FOREIGN_WINDOW_BINARY}}
export KALVIX_WINDOW_SIZE=${KALVIX_WINDOW_SIZE:-${3:-32767x32767}}
export KALVIX_MEASURE_SECONDS=${KALVIX_MEASURE_SECONDS:-${4:-5}}
e2e_outer "$0" "$kalvix" "$(mktemp -d)" xwininfo

caption='Случайные столкновения различных тел'
mib() { awk -v key="$1:" '$1 == key { print int($2 / 1024) }' "/proc/$pid/status"; }
measure() {
    sleep "$KALVIX_MEASURE_SECONDS" # the foreign window is looked at once a second
    kill -0 "$pid" 2>/dev/null || fail "the program ended at $1"
    local room
    room=$(xwininfo -children -id "$id" | grep -F "\"$caption\"" |
        grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' | head -1)
    echo "$1: room $room, VmRSS $(mib VmRSS) MB, VmHWM $(mib VmHWM) MB"
}

idfile=$(mktemp)
"$KALVIX_FOREIGN_WINDOW" 320 240 0x336699 >"$idfile" &
e2e_children+=("$!")
poll 10 test -s "$idfile" || fail "the foreign window gave no id"
id=$(cat "$idfile")
QT_QPA_PLATFORM=xcb "$kalvix" --screensaver --count 5 --window-id "$id" &
pid=$!
e2e_children+=("$pid")
measure 320x240
IFS=x read -r width height <<<"$KALVIX_WINDOW_SIZE"
xdotool windowsize "$id" "$width" "$height"
measure "$KALVIX_WINDOW_SIZE"
xdotool windowsize "$id" 320 240
measure "back to 320x240"
kill "$pid"
