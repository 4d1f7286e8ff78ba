#!/usr/bin/env bash
# The package built again must be the package built first, byte for byte:
#   reproducible.sh SOURCE_DIR FIRST_DIR AGAIN_DIR
# FIRST_DIR holds the first build's .debs (build_package.sh); the second build runs later, in
# another folder with a path of another length, from a copy whose files carry other times, in
# another time zone, locale and umask.
# Exit 77 (skipped) when dpkg-buildpackage or debhelper is not installed.
set -euo pipefail

src=${1:?usage: reproducible.sh SOURCE_DIR FIRST_DIR AGAIN_DIR}
first=${2:?usage: reproducible.sh SOURCE_DIR FIRST_DIR AGAIN_DIR}
again=${3:?usage: reproducible.sh SOURCE_DIR FIRST_DIR AGAIN_DIR}
here=${BASH_SOURCE[0]%/*}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

status=0
(umask 0002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 \
    bash "$here/build_package.sh" "$src" "$again" "2001-02-03 04:05:06") >/dev/null || status=$?
[ "$status" -eq 0 ] || exit "$status"

mapfile -t debs < <(cd "$first" && ls -- *.deb)
[ "${#debs[@]}" -ge 2 ] || fail "the first build in $first left no program and debug packages"
[ "$(cd "$again" && ls -- *.deb)" = "$(printf '%s\n' "${debs[@]}")" ] ||
    fail "the builds made other packages: $(ls "$first") and $(ls "$again")"

# Where two packages differ: their members, then the files inside.
differences() {
    local a=$1 b=$2 dir
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' RETURN
    diff <(dpkg-deb -c "$a") <(dpkg-deb -c "$b") || true
    dpkg-deb -R "$a" "$dir/a"
    dpkg-deb -R "$b" "$dir/b"
    diff -r "$dir/a" "$dir/b" || true
}

same=0
for deb in "${debs[@]}"; do
    if cmp -s "$first/$deb" "$again/$deb"; then
        echo "$deb: the same, $(sha256sum <"$first/$deb" | cut -c1-16)..."
        same=$((same + 1))
    else
        echo "$deb differs between the two builds:"
        differences "$first/$deb" "$again/$deb"
    fi
done
[ "$same" -eq "${#debs[@]}" ] || fail "the package is not reproducible"
rm -rf "$again"
echo "package reproducible: ok"
