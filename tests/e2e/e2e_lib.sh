# shellcheck shell=bash
# Shared by the end-to-end tests: a private Xvfb for each run, and the hands and eyes of a user
# (xdotool for the keyboard and mouse, xwd and ImageMagick for screenshots and their pixels).
# A test script sources this file, calls e2e_outer with its own arguments (which starts the X
# server and runs the script again inside it), and then drives the program.

# e2e_outer SCRIPT KALVIX SHOTS TOOLS...: outside the X server, checks for the tools (exit 77,
# skipped, when one is missing), starts Xvfb and runs SCRIPT again inside it, then exits with
# its status. Inside the X server it returns at once.
e2e_outer() {
    if [ -n "${KALVIX_E2E_INSIDE:-}" ]; then
        # Whatever ends the run, nothing started in it may outlive it (the program holds the
        # pipe to the log, which would keep the run waiting).
        trap 'kill "${e2e_children[@]}" 2>/dev/null || true' EXIT
        return 0
    fi
    local script=$1 kalvix=$2 shots=$3 tool
    shift 3
    for tool in Xvfb xdotool xwd convert "$@"; do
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
    local display_file log status attempt config
    display_file=$(mktemp)
    log=$(mktemp)
    # The program keeps its frame's size and place in the user's settings: a run of its own.
    config=$(mktemp -d)
    e2e_xvfb=
    trap 'kill "$e2e_xvfb" 2>/dev/null || true; rm -rf "$display_file" "$log" "$config"' EXIT
    for attempt in 1 2 3; do
        : >"$display_file"
        Xvfb -displayfd 5 -screen 0 "${E2E_SCREEN:-1280x1024}x24" -nolisten tcp 5>"$display_file" 2>/dev/null &
        e2e_xvfb=$!
        for _ in $(seq 200); do
            [ -s "$display_file" ] && break
            kill -0 "$e2e_xvfb" 2>/dev/null || break
            sleep 0.05
        done
        status=0
        if [ -s "$display_file" ]; then
            DISPLAY=":$(head -n 1 "$display_file")" KALVIX_E2E_INSIDE=1 XDG_CONFIG_HOME="$config" \
                bash "$script" "$kalvix" "$shots" 2>&1 | tee "$log" || status=${PIPESTATUS[0]}
        else
            echo "Xvfb gave no display" | tee "$log"
            status=1
        fi
        kill "$e2e_xvfb" 2>/dev/null || true
        wait "$e2e_xvfb" 2>/dev/null || true
        [ "$status" -eq 0 ] && exit 0
        grep -qi "connect to display\|open display\|Xvfb gave no display" "$log" || exit "$status"
        echo "attempt $attempt: no X server to talk to; starting a new one"
    done
    exit "$status"
}

# --- inside the X server -------------------------------------------------------------------

e2e_children=() # what the run started inside the X server
side_wall='srgb(47,114,185)'
ceiling='srgb(18,129,135)'
pid=
frame=
shots=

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
        [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || fail "the program ended early"
        sleep 0.1
    done
}

shoot() {
    xwd -root -silent | convert xwd:- "$shots/$1.png"
}

# Dialogs come out black in a picture of the whole screen without a window manager, so they
# are taken on their own.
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

# Gives the main window the keyboard until it has kept it for a moment: without a window
# manager nobody hands it back when a dialog goes, and the program may still be settling its
# own focus.
focus_main_window() {
    local held=0 deadline=$((SECONDS + 20))
    while [ "$held" -lt 3 ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the main window does not keep the keyboard"
        if [ "$(xdotool getwindowfocus 2>/dev/null)" = "$frame" ]; then
            held=$((held + 1))
        else
            held=0
            xdotool windowactivate "$frame" 2>/dev/null || xdotool windowfocus "$frame" 2>/dev/null ||
                true
        fi
        sleep 0.1
    done
}

# menu TITLE_KEY ITEM_KEYS: Alt+TITLE_KEY opens a popup of the menu bar, ITEM_KEYS (one key,
# or several separated by blanks) choose in it. A window that has only just got the keyboard may miss the first Alt key, and a popup
# that has only just opened the item key, so each is pressed again while nothing happens.
menu() {
    local attempt keys
    read -ra keys <<<"$2"
    focus_main_window
    for attempt in 1 2 3; do
        xdotool key "alt+$1"
        poll 3 popup_open && break
        [ "$attempt" -lt 3 ] || fail "Alt+$1 opened no popup"
    done
    for attempt in 1 2 3; do
        sleep 0.3
        xdotool key "${keys[@]}"
        poll 3 popup_closed && return 0
    done
    fail "the popup stays open after $2"
}

# geometry WINDOW: sets X Y W H to a window's client area on the screen. xwininfo's absolute
# position stays right when a window manager has put the window into a frame of its own.
geometry() {
    local info
    info=$(xwininfo -id "$1")
    X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
    Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
    W=$(sed -n 's/.*Width: *//p' <<<"$info")
    H=$(sed -n 's/.*Height: *//p' <<<"$info")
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

# bounds SHOT COLOUR X Y W H: sets BX BY BW BH to the smallest box, in screen pixels, holding
# every pixel of that colour inside the rectangle X Y W H; BW is 0 when there is none.
bounds() {
    local box
    box=$(convert "$shots/$1.png" -crop "$5x$6+$3+$4" +repage -fill black +opaque "$2" \
        -fill white -opaque "$2" -bordercolor black -border 1 -format '%@' info:)
    if [[ $box =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] &&
        [ "${BASH_REMATCH[1]}" -lt $(($5 + 2)) ]; then
        BW=${BASH_REMATCH[1]} BH=${BASH_REMATCH[2]}
        BX=$(($3 + BASH_REMATCH[3] - 1)) BY=$(($4 + BASH_REMATCH[4] - 1))
    else
        BW=0 BH=0 BX=0 BY=0
    fi
}

# room_box SHOT [X Y W H]: RX RY RW RH, the client area of the room in that rectangle of the
# screen (by default the frame's client area AX AY AW AH): the box of the walls' dark blue
# outline, whose four lines run from the room's four corners. A figure, the «Пауза» mark or the
# rate readout may cover the end of one line, never two corners' worth: each side of the box is
# set by two corners.
room_box() {
    bounds "$1" 'srgb(0,0,100)' "${2:-$AX}" "${3:-$AY}" "${4:-$AW}" "${5:-$AH}"
    RX=$BX RY=$BY RW=$BW RH=$BH
}

# The same rectangle X Y W H in two shots, pixel for pixel.
same_pixels() {
    local a b
    a=$(convert "$shots/$1.png" -crop "$5x$6+$3+$4" rgb:- | md5sum)
    b=$(convert "$shots/$2.png" -crop "$5x$6+$3+$4" rgb:- | md5sum)
    [ "$a" = "$b" ]
}

# sanitizer_env: what a sanitised build of the program needs to run under X.
sanitizer_env() {
    # In a sanitised build: the X keyboard library reads its strings with strndup from buffers
    # that hold no terminator, which is correct C but trips AddressSanitizer's strict string
    # check. The libraries of the X11 platform keep some allocations for the life of the
    # process; their suppressions are added to any that the caller gave.
    # Once a run: a program started again keeps the suppressions already gathered.
    if [ -n "${ASAN_OPTIONS:-}" ] && [ -z "${e2e_sanitizer_env_set:-}" ]; then
        e2e_sanitizer_env_set=1
        export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
        local suppressions="$shots/lsan.supp" given
        cat "$(dirname "${BASH_SOURCE[0]}")/lsan_xcb.supp" >"$suppressions"
        given=$(sed -n 's/.*suppressions=\([^:]*\).*/\1/p' <<<"${LSAN_OPTIONS:-}")
        [ -n "$given" ] && [ -r "$given" ] && cat "$given" >>"$suppressions"
        export LSAN_OPTIONS="${LSAN_OPTIONS:-}:suppressions=$suppressions"
    fi
}

# start_openbox: the openbox window manager on the test's X server, running before it returns.
start_openbox() {
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    openbox --config-file /dev/null >/dev/null 2>&1 &
    e2e_children+=("$!")
    poll 10 wm_running || fail "openbox did not start"
}

# black_picture: sets black to a picture of black for the back wall, made in the shots' folder:
# with it, whatever in a room's pixels is neither wall nor floor is a figure or a view.
black_picture() {
    black="$shots/black.png"
    convert -size 250x200 xc:black "$black"
}

# client_area: sets AX AY AW AH to the frame's client area, found while no room is open by its
# background colour along a column by the right edge and a row halfway down (clear of the
# menu's texts).
client_area() {
    focus_main_window
    shoot empty
    local background
    background=$(pixels empty "$((FX + FW / 2)),$((FY + FH / 2))")
    bounds empty "$background" $((FX + FW - 3)) "$FY" 1 "$FH"
    AY=$BY AH=$BH
    bounds empty "$background" "$FX" $((FY + FH / 2)) "$FW" 1
    AX=$BX AW=$BW
    [ "$AW" -gt $((FW / 2)) ] && [ "$AH" -gt $((FH / 2)) ] || fail "no client area in the frame"
    echo "client area $AW x $AH at $AX,$AY"
}

# start_program KALVIX [ARGUMENTS...]: the real program on the xcb platform, its main window in
# frame and its client area in FX FY FW FH.
start_program() {
    # Cyrillic keys straight from the keyboard map, so no key has to be remapped while typing.
    setxkbmap ru 2>/dev/null || echo "note: no Russian keyboard map; xdotool remaps keys itself"
    sanitizer_env
    QT_QPA_PLATFORM=xcb "$@" &
    pid=$!
    e2e_children+=("$pid")
    local caption='Компьютерная графика'
    poll 20 has_window "$caption" || fail "no main window"
    frame=$(window_of "$caption")
    geometry "$frame"
    FX=$X FY=$Y FW=$W FH=$H
    echo "main window $FW x $FH at $FX,$FY"
}

# exit_program: "&Файл" -> "В&ыход", then OK in the question; the program must end with code 0.
exit_program() {
    menu Cyrillic_ef Cyrillic_yeru
    local caption='Выход' question
    poll 10 has_window "$caption" || fail "no exit question"
    question=$(window_of "$caption")
    sleep 0.5
    geometry "$question"
    shoot_window exit_question "$question"
    click_units "$X" "$Y" "$W" "$H" 29 27 122 39 # "OK"
    ends_with_zero "OK in the exit question"
    echo "screenshots in $shots"
}

# ends_with_zero WHAT: the program ends within a few seconds, with code 0.
ends_with_zero() {
    local status=0
    for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "still running after $1"
    wait "$pid" || status=$?
    pid=
    [ "$status" -eq 0 ] || fail "exit code $status after $1"
    echo "ended with code 0 after $1"
}
