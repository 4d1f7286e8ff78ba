#!/usr/bin/env bash
# An install under another prefix than /usr says where xscreensaver looks for display modes, and
# the screensaver installed there still runs the program; one under /usr says nothing of it:
#   install_note.sh BUILD_DIR VERSION
set -euo pipefail

build=${1:?usage: install_note.sh BUILD_DIR VERSION}
version=${2:?usage: install_note.sh BUILD_DIR VERSION}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
note='xscreensaver looks for its display modes in /usr/libexec/xscreensaver'

local_out=$(cmake --install "$build" --prefix "$dir/local" 2>&1)
grep -qF "$note" <<<"$local_out" || fail "an install under $dir/local says nothing of xscreensaver"
grep -qF "sudo ln -s $dir/local/libexec/xscreensaver/kalvix /usr/libexec/xscreensaver/kalvix" \
    <<<"$local_out" || fail "the note names no link for the screensaver: $local_out"
out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    "$dir/local/libexec/xscreensaver/kalvix" --version) || fail "the installed screensaver does not run"
[ "$out" = "kalvix $version" ] || fail "the installed screensaver runs '$out'"

usr_out=$(DESTDIR="$dir/root" cmake --install "$build" --prefix /usr 2>&1)
! grep -qF "xscreensaver looks" <<<"$usr_out" || fail "an install under /usr speaks of xscreensaver"
[ -x "$dir/root/usr/libexec/xscreensaver/kalvix" ] || fail "no screensaver under /usr"
echo "install note: ok"
