#!/usr/bin/env bash
# Starts the real program under Xvfb and uses it as a person would: opens a scene from the
# menu, checks the walls' colours on the screen, adds a figure with the right button, pauses
# and resumes with the key 'з', and leaves through "В&ыход" and OK, expecting exit code 0.
# Usage: kalvix_e2e.sh KALVIX_BINARY [SCREENSHOT_DIR]. Exit 77 (skipped) without Xvfb or xdotool.
set -euo pipefail

kalvix=${1:?usage: kalvix_e2e.sh KALVIX_BINARY [SCREENSHOT_DIR]}
shots=${2:-$(mktemp -d)}

if [ -z "${KALVIX_E2E_INSIDE:-}" ]; then
    for tool in Xvfb xdotool; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is not installed"
            exit 77
        fi
    done
    mkdir -p "$shots"
    rm -f "$shots"/*.png
    # The server picks a free display itself and writes its number (-displayfd). X servers
    # starting elsewhere on the machine at the same moment have still been seen to take the
    # display away from under the program; then the run starts again on a new server.
    display_file=$(mktemp)
    log=$(mktemp)
    xvfb=
    trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$display_file" "$log"' EXIT
    for attempt in 1 2 3; do
        : >"$display_file"
        Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$display_file" 2>/dev/null &
        xvfb=$!
        for _ in $(seq 200); do
            [ -s "$display_file" ] && break
            kill -0 "$xvfb" 2>/dev/null || break
            sleep 0.05
        done
        status=0
        if [ -s "$display_file" ]; then
            DISPLAY=":$(head -n 1 "$display_file")" KALVIX_E2E_INSIDE=1 \
                bash "$0" "$kalvix" "$shots" 2>&1 | tee "$log" || status=${PIPESTATUS[0]}
        else
            echo "Xvfb gave no display" | tee "$log"
            status=1
        fi
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        [ "$status" -eq 0 ] && exit 0
        grep -q "could not connect to display\|Xvfb gave no display" "$log" || exit "$status"
        echo "attempt $attempt: no X server to talk to; starting a new one"
    done
    exit "$status"
fi

# --- inside the X server from here on ------------------------------------------------------

side_wall='srgb(47,114,185)'
ceiling='srgb(18,129,135)'
pid=

fail() {
    echo "FAIL: $*"
    shoot failure || true
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    exit 1
}

# poll SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds, for at most
# SECONDS of wall-clock time.
poll() {
    local deadline=$((SECONDS + $1))
    shift
    while ! "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        kill -0 "$pid" 2>/dev/null || fail "the program ended early"
        sleep 0.1
    done
}

# With no window manager here, nobody hands the keyboard back to the main window when a dialog
# goes, and the program may still be settling its own focus: give the main window the keyboard
# until it has kept it for a moment, as a window manager would.
focus_main_window() {
    local held=0 deadline=$((SECONDS + 20))
    while [ "$held" -lt 3 ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the main window does not keep the keyboard"
        if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$frame" ]; then
            held=$((held + 1))
        else
            held=0
            xdotool windowfocus "$frame" 2>/dev/null || true
        fi
        sleep 0.1
    done
}

shoot() {
    xwd -root -silent | convert xwd:- "$shots/$1.png"
}

# Dialogs come out black in a picture of the whole screen here, so they are taken on their own.
shoot_window() {
    xwd -id "$2" -silent | convert xwd:- "$shots/$1.png"
}

window_of() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1
}

has_window() { [ -n "$(window_of "$1")" ]; }
no_window() { [ -z "$(window_of "$1")" ]; }

# A popup menu is a window of its own, the program's only one without a caption of its own
# (it bears the program's name instead).
popup_open() {
    local id name
    for id in $(xdotool search --onlyvisible --class kalvix 2>/dev/null); do
        name=$(xdotool getwindowname "$id" 2>/dev/null || true)
        [ -z "$name" ] || [ "$name" = kalvix ] && return 0
    done
    return 1
}
popup_closed() { ! popup_open; }

# menu TITLE_KEY ITEM_KEY: Alt+TITLE_KEY opens a popup of the menu bar, ITEM_KEY chooses in
# it. A window that has only just got the keyboard may miss the first Alt key, and a popup
# that has only just opened the item key, so each is pressed again while nothing happens.
menu() {
    local attempt
    focus_main_window
    for attempt in 1 2 3; do
        xdotool key "alt+$1"
        poll 3 popup_open && break
        [ "$attempt" -lt 3 ] || fail "Alt+$1 opened no popup"
    done
    for attempt in 1 2 3; do
        sleep 0.3
        xdotool key "$2"
        poll 3 popup_closed && return 0
    done
    fail "the popup stays open after $2"
}

# geometry WINDOW: sets X Y W H of a window's client area on the screen (no window manager here,
# so there are no decorations).
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    X=$X Y=$Y W=$WIDTH H=$HEIGHT
}

# click_units X0 Y0 W0 H0 DX DY DW DH: a click at dialog units (DX, DY) of a dialog whose
# template is DW x DH units, laid out at X0 Y0 W0 H0 on the screen.
click_units() {
    xdotool mousemove $(($1 + $5 * $3 / $7)) $(($2 + $6 * $4 / $8)) click 1
}

# pixels SHOT X1,Y1 X2,Y2 ...: the colours at those screen points, one a line.
pixels() {
    local shot=$1 format=
    shift
    for p in "$@"; do format+="%[pixel:p{$p}]\n"; done
    convert "$shots/$shot.png" -format "$format" info:
}

# most_are COLOUR SHOT POINTS...: true when most of the points have that colour (a flying
# figure may cover one of them).
most_are() {
    local colour=$1 shot=$2
    shift 2
    local hits
    hits=$(pixels "$shot" "$@" | grep -c -F -x "$colour" || true)
    [ $((hits * 2)) -gt $# ]
}

# The frame's client area in two shots, pixel for pixel.
same_frames() {
    local a b
    a=$(convert "$shots/$1.png" -crop "${FW}x${FH}+${FX}+${FY}" rgb:- | md5sum)
    b=$(convert "$shots/$2.png" -crop "${FW}x${FH}+${FX}+${FY}" rgb:- | md5sum)
    [ "$a" = "$b" ]
}

# Cyrillic keys straight from the keyboard map, so no key has to be remapped while typing.
setxkbmap ru 2>/dev/null || echo "note: no Russian keyboard map; xdotool remaps keys itself"

# In a sanitised build: the X keyboard library reads its strings with strndup from buffers
# that hold no terminator, which is correct C but trips AddressSanitizer's strict string check.
# The libraries of the X11 platform keep some allocations for the life of the process; their
# suppressions are added to any that the caller gave.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    suppressions="$shots/lsan.supp"
    cat "$(dirname "$0")/lsan_xcb.supp" >"$suppressions"
    given=$(sed -n 's/.*suppressions=\([^:]*\).*/\1/p' <<<"${LSAN_OPTIONS:-}")
    [ -n "$given" ] && [ -r "$given" ] && cat "$given" >>"$suppressions"
    export LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$suppressions"
fi
QT_QPA_PLATFORM=xcb "$kalvix" &
pid=$!

frame_caption='Компьютерная графика'
poll 20 has_window "$frame_caption" || fail "no main window"
frame=$(window_of "$frame_caption")
geometry "$frame"
FX=$X FY=$Y FW=$W FH=$H
echo "main window $FW x $FH at $FX,$FY"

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
    same_frames paused_1 paused_2 && return 0
    mv "$shots/paused_2.png" "$shots/paused_1.png"
    return 1
}
poll 15 settled || fail "the scene did not stop after the pause key"
sleep 1
shoot paused_2
same_frames paused_1 paused_2 || fail "the scene moved while paused"
echo "paused"

# 'з' again resumes: the picture changes (soon, though a loaded machine may be slow to show it).
focus_main_window
xdotool key Cyrillic_ze
sleep 0.5
shoot running_1
moved() {
    sleep 0.4
    shoot running_2
    ! same_frames running_1 running_2
}
poll 15 moved || fail "the scene did not move after resuming"
echo "running again"

# "&Файл" -> "В&ыход", then OK in the question.
menu Cyrillic_ef Cyrillic_yeru
exit_caption='Выход'
poll 10 has_window "$exit_caption" || fail "no exit question"
question=$(window_of "$exit_caption")
sleep 0.5
geometry "$question"
shoot_window exit_question "$question"
click_units "$X" "$Y" "$W" "$H" 29 27 122 39 # "OK"

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program is still running after OK"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "exit code $status"
echo "ended with exit code 0; screenshots in $shots"
