#!/usr/bin/env bash
# The real program's memory and CPU at a window size: under Xvfb it opens a room, maximises it
# (a double click on its title bar), resizes the main window to WxH (as a window manager or
# `xdotool windowsize` would) and lets it run; then it shrinks the window to 1 x 1.
# For each size it prints the resident set (VmRSS), the peak so far (VmHWM) and the CPU the
# program used over SECONDS of wall-clock time, or how it ended.
# Usage: bench/window_size.sh KALVIX_BINARY [WxH] [SECONDS] (default 32767x32767, 10 s).
set -euo pipefail
source "$(dirname "$0")/../tests/e2e/e2e_lib.sh"

kalvix=${1:?usage: window_size.sh KALVIX_BINARY [WxH] [SECONDS]}
export KALVIX_WINDOW_SIZE=${KALVIX_WINDOW_SIZE:-${2:-32767x32767}}
export KALVIX_MEASURE_SECONDS=${KALVIX_MEASURE_SECONDS:-${3:-10}}
e2e_outer "$0" "$kalvix" "$(mktemp -d)" xwininfo

ticks_per_second=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; } # user + system
mib() { awk -v key="$1:" '$1 == key { print int($2 / 1024) }' "/proc/$pid/status"; }

# watch SECONDS: waits that long while the program runs, keeping the last peak seen in hwm.
watch() {
    local deadline=$((SECONDS + $1)) seen
    while [ "$SECONDS" -lt "$deadline" ] && kill -0 "$pid" 2>/dev/null; do
        seen=$(mib VmHWM 2>/dev/null || true) # none once the program is a zombie
        [ -z "$seen" ] || hwm=$seen
        sleep 0.1
    done
}

# ended NAME: when the program is no longer running, says how it ended and stops the run.
ended() {
    kill -0 "$pid" 2>/dev/null && return 0
    local status=0
    wait "$pid" || status=$?
    echo "$1: the program ended with status $status (signal $((status - 128)) if above 128)" \
        "after a peak of at least $hwm MB"
    pid=
    exit 0
}

# measure NAME: runs the program for the measuring time and prints a line of figures.
measure() {
    local before after
    watch 3 # the resize and the first frames
    ended "$1"
    before=$(cpu_ticks)
    watch "$KALVIX_MEASURE_SECONDS"
    ended "$1"
    after=$(cpu_ticks)
    echo "$1: VmRSS $(mib VmRSS) MB, VmHWM $(mib VmHWM) MB," \
        "CPU $(((after - before) * 100 / ticks_per_second / KALVIX_MEASURE_SECONDS))% of a core" \
        "over $KALVIX_MEASURE_SECONDS s"
}

hwm=0
start_program "$kalvix"
menu Cyrillic_es Return # «Сцена» -> «Открыть сцену»
sleep 1
# The room opens at the client's top left, its title bar under the menu bar.
xdotool mousemove $((FX + FW / 4)) $((FY + 30)) click --repeat 2 --delay 80 1
measure "${FW}x${FH}"

IFS=x read -r width height <<<"$KALVIX_WINDOW_SIZE"
xdotool windowsize "$frame" "$width" "$height"
measure "$KALVIX_WINDOW_SIZE"

xdotool windowsize "$frame" 1 1
measure "shrunk to 1x1"
kill "$pid"
