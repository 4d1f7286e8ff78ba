#!/usr/bin/env bash
# The real program's CPU in a real X session: under Xvfb with openbox it opens a room of FIGURES
# figures (--count), maximises it in the frame, sizes the frame so that the room is WxH, lets it
# settle and reads the program's user + system time from /proc/PID/stat over SECONDS.
# It prints the average % of one core, and the frames the program sent to the X server per
# second over 5 s more, counted by strace after the CPU window (strace slows the program).
# Usage: bench/cpu_in_x.sh KALVIX_BINARY [THREADS] [FIGURES] [SECONDS] [WxH]
# THREADS is KALVIX_THREADS ("default": unset, the machine's cores up to 8); defaults: default,
# 100 figures, 20 s, 1920x1080. CPU_PERF=FILE records 3 s of perf call graphs into FILE after.
# CPU_MINIMISED=1 minimises the main window (through the window manager) before the CPU window.
# CPU_RATES="default tick" measures the program once for each --frame-rate in the list, in
# turns on the same X server ("default": no --frame-rate, the screen's refresh), CPU_ROUNDS
# times over (1 by default). CPU_CORE=N pins the program to core N (taskset).
# CPU_SCREENSAVER=1 measures --screensaver --count FIGURES-1 filling a WxH screen instead.
# CPU_SHOW_RATE=1 adds --show-rate and keeps the readout's corner of each run as
# rate-RATE-ROUND.png in CPU_SHOTS (a folder of its own by default), for the ticks per second.
set -euo pipefail
source "$(dirname "$0")/../tests/e2e/e2e_lib.sh"

kalvix=${1:?usage: cpu_in_x.sh KALVIX_BINARY [THREADS] [FIGURES] [SECONDS] [WxH]}
export CPU_THREADS=${CPU_THREADS:-${2:-default}}
export CPU_FIGURES=${CPU_FIGURES:-${3:-100}}
export CPU_SECONDS=${CPU_SECONDS:-${4:-20}}
export CPU_ROOM=${CPU_ROOM:-${5:-1920x1080}}
export CPU_RATES=${CPU_RATES:-default}
export CPU_ROUNDS=${CPU_ROUNDS:-1}
export CPU_SHOTS=${CPU_SHOTS:-$(mktemp -d)}
if [ -n "${CPU_SCREENSAVER:-}" ]; then
    export E2E_SCREEN=$CPU_ROOM # the screensaver fills the screen
else
    export E2E_SCREEN=2560x1600 # room for the frame's bars around the room
fi
e2e_outer "$0" "$kalvix" "$CPU_SHOTS" openbox xprop xwininfo strace

if [ "$CPU_THREADS" = default ]; then unset KALVIX_THREADS; else export KALVIX_THREADS=$CPU_THREADS; fi
IFS=x read -r want_w want_h <<<"$CPU_ROOM"
shots=$CPU_SHOTS

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
openbox --config-file /dev/null >/dev/null 2>&1 &
e2e_children+=("$!")
poll 10 wm_running || fail "openbox did not start"
if command -v xrandr >/dev/null; then
    echo "the X server's mode: $(xrandr --current 2>/dev/null | awk '/\*/ { print $1, $2; exit }')"
fi

# room_box: the room's box on the screen in RX RY RW RH: its top from the ceiling in the middle
# half of the frame, clear of the menu bar's icons (under the outline on the room's top row),
# the rest from the side walls (to the last row and column).
room_box() {
    shoot room
    bounds room "$ceiling" $((FX + FW / 4)) "$FY" $((FW / 2)) "$FH"
    RY=$((BY - 1))
    bounds room "$side_wall" "$FX" "$RY" "$FW" $((FY + FH - RY))
    RX=$((BX - 1)) RW=$((BW + 1)) RH=$((BY + BH - RY))
}

# open_room ARGS...: the program in a frame with its room maximised and sized WxH.
open_room() {
    start_program "$@" --count $((CPU_FIGURES - 1)) # the room's crystal and as many more
    sleep 1
    # The room opens at the client's top left, its title bar under the menu bar: a double click
    # maximises it.
    xdotool mousemove $((FX + FW / 4)) $((FY + 30)) click --repeat 2 --delay 80 1
    sleep 1
    for _ in 1 2 3; do
        room_box
        [ "$RW" -eq "$want_w" ] && [ "$RH" -eq "$want_h" ] && break
        xdotool windowsize "$frame" $((FW + want_w - RW)) $((FH + want_h - RH))
        sleep 1
        geometry "$frame"
        FX=$X FY=$Y FW=$W FH=$H
    done
    echo "room ${RW}x${RH} at $RX,$RY in a frame of ${FW}x${FH}; threads $CPU_THREADS, figures $CPU_FIGURES"
    if [ -n "${CPU_MINIMISED:-}" ]; then
        xdotool windowminimize "$frame"
        echo "main window minimised"
    fi
}

# open_screensaver ARGS...: the screensaver filling the screen; the mouse stays where it is.
open_screensaver() {
    sanitizer_env
    QT_QPA_PLATFORM=xcb "$@" --screensaver --count $((CPU_FIGURES - 1)) &
    pid=$!
    e2e_children+=("$pid")
    poll 20 has_window 'Случайные столкновения различных тел' || fail "no screensaver window"
    RX=0 RY=0
    echo "screensaver on a screen of $CPU_ROOM; threads $CPU_THREADS, figures $CPU_FIGURES"
}

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; } # utime + stime

# measure RATE ROUND: one run of the program at that --frame-rate, ended after it.
measure() {
    local rate=$1 round=$2 program=("$kalvix")
    [ -z "${CPU_CORE:-}" ] || program=(taskset -c "$CPU_CORE" "$kalvix")
    [ "$rate" = default ] || program+=(--frame-rate "$rate")
    [ -z "${CPU_SHOW_RATE:-}" ] || program+=(--show-rate)
    echo "--- frame rate $rate, round $round: ${program[*]}"
    if [ -n "${CPU_SCREENSAVER:-}" ]; then open_screensaver "${program[@]}"; else open_room "${program[@]}"; fi

    sleep 3 # settle
    local before after start end frames
    before=$(cpu_ticks) start=$(date +%s.%N)
    sleep "$CPU_SECONDS"
    after=$(cpu_ticks) end=$(date +%s.%N)
    kill -0 "$pid" 2>/dev/null || fail "the program ended early"
    awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$start" -v e="$end" -v r="$rate" \
        'BEGIN { printf "CPU %.1f%% of one core over %.1f s (frame rate %s)\n", 100 * t / hz / (e - s), e - s, r }'
    if [ -n "${CPU_SHOW_RATE:-}" ]; then
        shoot "rate-$rate-$round-screen"
        convert "$shots/rate-$rate-$round-screen.png" -crop "480x80+$RX+$RY" +repage "$shots/rate-$rate-$round.png"
        rm "$shots/rate-$rate-$round-screen.png"
        echo "readout: $shots/rate-$rate-$round.png"
    fi

    # CPU_PERF=FILE: where the time goes, 3 s of perf with call graphs after the CPU window.
    if [ -n "${CPU_PERF:-}" ]; then
        local perf_file=$CPU_PERF # one file a run where there are several
        [ "$CPU_ROUNDS" = 1 ] && [ "$(wc -w <<<"$CPU_RATES")" = 1 ] || perf_file+="-$rate-$round"
        perf record -q -F 999 -g --call-graph dwarf,16384 -p "$pid" -o "$perf_file" -- sleep 3 >/dev/null 2>&1 ||
            echo "perf record failed"
    fi

    # Each frame reaches the server as one write holding a shared-memory image request (40 bytes
    # and more with what goes with it); the writes between frames are 4-byte round trips.
    frames=$(timeout -s INT 5 strace -f -qq -e trace=writev,write,sendmsg -p "$pid" 2>&1 >/dev/null |
        awk '/^(\[pid +[0-9]+\] )?(writev|write|sendmsg)\(/ && $NF + 0 >= 40 { n++ } END { print n + 0 }') ||
        true
    echo "frames sent to the X server: $((frames / 5)) per second (strace, 5 s after the CPU window)"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    sleep 1
}

for round in $(seq "$CPU_ROUNDS"); do
    for rate in $CPU_RATES; do
        measure "$rate" "$round"
    done
done
