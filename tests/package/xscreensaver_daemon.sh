#!/usr/bin/env bash
# The real xscreensaver daemon starts the display mode with the settings of its XML: a build
# installed under a temporary prefix, an X server with a window manager, a ~/.xscreensaver in a
# temporary home whose programs list holds the line the settings make with the rate readout on
# and a delay set. The daemon is told to blank; the running program's arguments and a
# screenshot with the rate readout are kept. Exit 77 (skipped) without xscreensaver or the X
# tools. xscreensaver starts no display mode for root: run as root, the daemon and what it starts
# are nobody's.
#   xscreensaver_daemon.sh BUILD_DIR [SHOTS_DIR]
set -euo pipefail

build=${1:?usage: xscreensaver_daemon.sh BUILD_DIR [SHOTS_DIR]}
shots=${2:-$(mktemp -d)}
delay=40000 # 25 ticks a second

for tool in xscreensaver xscreensaver-command Xvfb openbox xwd convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

fail() {
    echo "FAIL: $*"
    exit 1
}

# poll SECONDS COMMAND...: COMMAND every tenth of a second until it succeeds.
poll() {
    local tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

as_user=()
[ "$(id -u)" -ne 0 ] || as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

work=$(mktemp -d)
started=()
trap 'kill "${started[@]}" 2>/dev/null || true; rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir -p "$shots" "$work/home"
cmake --install "$build" --prefix "$work/prefix" >/dev/null 2>&1 ||
    fail "cmake --install of $build failed"
xml=$work/prefix/share/xscreensaver/config/kalvix.xml

# The programs line as xscreensaver-settings writes it: the command's arguments, the slider's
# argument with its value, the box's argument when ticked.
command_arg=$(sed -n 's/.*<command arg="\([^"]*\)".*/\1/p' "$xml")
delay_arg=$(grep -o 'arg="--delay %"' "$xml" | sed 's/arg="\(.*\)"/\1/; s/%/'"$delay"'/')
fps_arg=$(grep 'id="showfps"' "$xml" | sed 's/.*arg-set="\([^"]*\)".*/\1/')
if [ -z "$command_arg" ] || [ -z "$delay_arg" ] || [ -z "$fps_arg" ]; then
    fail "kalvix.xml has no command, delay slider or fps box"
fi
line="kalvix $command_arg $delay_arg $fps_arg"
cat >"$work/home/.xscreensaver" <<EOF
mode:		one
selected:	0
timeout:	0:30:00
lock:		False
fade:		False
unfade:		False
splash:		False
programs:	$line \\n
EOF
echo "programs line: $line"
[ ${#as_user[@]} -eq 0 ] || chown -R nobody:nogroup "$work/home"

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
started+=($!)
poll 10 test -s "$work/display" || fail "Xvfb gave no display"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY HOME=$work/home
openbox >/dev/null 2>&1 &
started+=($!)
# The daemon runs the mode by name from its own folder first, then from PATH.
PATH="$work/prefix/libexec/xscreensaver:$PATH" "${as_user[@]}" xscreensaver -no-splash -verbose \
    >"$work/daemon.log" 2>&1 &
daemon=$!
started+=("$daemon")
poll 10 "${as_user[@]}" xscreensaver-command -version >/dev/null 2>&1 ||
    fail "the daemon does not answer"
echo "\$ xscreensaver-command -select 1"
"${as_user[@]}" xscreensaver-command -select 1

# Ours: other programs of the name may run on the machine.
ours() { ps -o pid=,args= -C kalvix | grep -F "$work/prefix/"; }
poll 20 ours >/dev/null || fail "the daemon started no kalvix: $(cat "$work/daemon.log")"
echo "\$ ps -o args= -p PID"
pid=$(ours | awk '{print $1}')
ps -o args= -p "$pid" | tee "$work/args"
grep -qF -- "--delay $delay --fps" "$work/args" || fail "kalvix was not given the settings' options"
sleep 3 # the readout measures over half a second; a few of them
xwd -root -silent | convert xwd:- "$shots/daemon.png"
echo "screenshot: $shots/daemon.png"
pixel() { convert "$shots/daemon.png" -format "%[pixel:p{$1}]" info:; }
if [ "$(pixel 20,20)" != 'srgb(16,16,24)' ] || [ "$(pixel 380,30)" != 'srgb(16,16,24)' ]; then
    fail "no rate readout in the top left corner"
fi
grep -F 'kalvix' "$work/daemon.log" | sed 's/^/daemon: /'
"${as_user[@]}" xscreensaver-command -deactivate >/dev/null
poll 10 sh -c "! kill -0 $pid 2>/dev/null" || fail "kalvix still runs after -deactivate"
echo "xscreensaver daemon: ok"
