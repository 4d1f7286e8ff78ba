#!/usr/bin/env bash
# One check of the Debian package that build_package.sh made in DEB_DIR:
#   check_package.sh CHECK DEB_DIR VERSION
#   lintian        lintian -I --pedantic on the .changes (source and binaries) says nothing
#   hardening      hardening-check on both programs
#   desktop_entry  desktop-file-validate on the installed desktop entry
#   appstream      appstreamcli validate --no-net on the installed metainfo, and on the tree
#   contents       the files installed, the version, the dependencies, the icons' sizes
#   manual_pages   the pages render without a warning, name every option of --help and the
#                  package's files where it put them
# Exit 77 (skipped) when the check's tool, or what builds the package, is not installed.
set -euo pipefail

check=${1:?usage: check_package.sh CHECK DEB_DIR VERSION}
version=${3:?usage: check_package.sh CHECK DEB_DIR VERSION}
app_id=io.github.kalvix.Kalvix

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
need() {
    command -v "$1" >/dev/null || {
        echo "SKIPPED: $1 is not installed (scripts/test installs it)"
        exit 77
    }
}

need dpkg-buildpackage
need dh
arch=$(dpkg --print-architecture)
deb="$2/kalvix_${version}_$arch.deb"
dbgsym="$2/kalvix-dbgsym_${version}_$arch.deb"
changes="$2/kalvix_${version}_$arch.changes"
for file in "$deb" "$dbgsym" "$changes"; do
    [ -f "$file" ] || fail "no $file"
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

# The program as installed, without a display: only what answers on the command line works.
installed() {
    local program=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" "$@"
}

case $check in
lintian)
    need lintian
    as_root=()
    [ "$(id -u)" -eq 0 ] && as_root=(--allow-root)
    out=$(lintian "${as_root[@]}" -I --pedantic --fail-on error,warning,info,pedantic "$changes" 2>&1) ||
        fail "lintian: $out"
    [ -z "$out" ] || fail "lintian says: $out"
    ;;

hardening)
    need hardening-check
    # Debian 12's C library start files carry no control-flow marking, so no program linked
    # there has it; every other protection is asked for.
    hardening-check --nocfprotection "$root/usr/bin/kalvix" "$root/usr/bin/kalvix-snapshot"
    ;;

desktop_entry)
    need desktop-file-validate
    entry="$root/usr/share/applications/$app_id.desktop"
    [ -f "$entry" ] || fail "no desktop entry $app_id.desktop"
    desktop-file-validate "$entry"
    grep -qx "Icon=$app_id" "$entry" || fail "the entry's icon is not $app_id"
    ;;

appstream)
    need appstreamcli
    metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
    [ -f "$metainfo" ] || fail "no metainfo $app_id.metainfo.xml"
    appstreamcli validate --no-net "$metainfo"
    # The tree: the metainfo's desktop entry and icon are where it says.
    appstreamcli validate-tree --no-net "$root"
    for element in "<release version=\"$version\"" "<project_license>MIT<" "<content_rating " \
        "<screenshot " '<summary xml:lang="ru">' '<p xml:lang="ru">'; do
        grep -qF "$element" "$metainfo" || fail "the metainfo has no $element"
    done
    ;;

contents)
    sizes=(16 22 24 32 48 64 128 256)
    expected=(
        usr/bin/kalvix usr/bin/kalvix-snapshot
        "usr/share/applications/$app_id.desktop"
        "usr/share/metainfo/$app_id.metainfo.xml"
        "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
        usr/share/man/man1/kalvix.1.gz usr/share/man/man1/kalvix-snapshot.1.gz
        usr/share/doc/kalvix/changelog.gz usr/share/doc/kalvix/copyright
        usr/libexec/xscreensaver/kalvix usr/share/xscreensaver/config/kalvix.xml
        usr/share/lintian/overrides/kalvix
    )
    for size in "${sizes[@]}"; do
        expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
    done
    actual=$(cd "$root" && find . -type f -printf '%P\n' | sort)
    want=$(printf '%s\n' "${expected[@]}" | sort)
    [ "$actual" = "$want" ] || fail "the package's files differ from those expected:
$(diff <(echo "$want") <(echo "$actual") || true)"

    for size in "${sizes[@]}"; do
        png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        # The PNG header's width and height, big-endian, at bytes 16 to 23.
        read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
            awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
        [ "$w $h" = "$size $size" ] || fail "the ${size}x${size} icon is $w x $h"
    done

    [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
    [ "$(installed kalvix --version)" = "kalvix $version" ] || fail "kalvix --version is not $version"
    depends=$(dpkg-deb -f "$deb" Depends)
    # libxcb1: the screensaver's X calls are built in.
    for package in fonts-dejavu-core fonts-liberation2 libqt6widgets6 libxcb1 libc6; do
        [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
    done
    [[ "$(dpkg-deb -f "$deb" Recommends)" == *qt6-translations-l10n* ]] ||
        fail "qt6-translations-l10n is not recommended"
    grep -q "Expat" "$root/usr/share/doc/kalvix/copyright" || fail "the copyright names no licence"
    [[ "$(dpkg-deb -f "$deb" Suggests)" == *xscreensaver* ]] || fail "xscreensaver is not suggested"

    # The debug package holds the debugging information of both programs, by their build ids.
    debug_files=$(dpkg-deb -c "$dbgsym")
    for program in kalvix kalvix-snapshot; do
        id=$(readelf -n "$root/usr/bin/$program" | sed -n 's/.*Build ID: //p')
        [ -n "$id" ] || fail "$program has no build id"
        grep -q "usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug$" <<<"$debug_files" ||
            fail "kalvix-dbgsym lacks the debugging information of $program"
    done

    # The screensaver: the hack runs the installed program, and its settings name it.
    hack="$root/usr/libexec/xscreensaver/kalvix"
    [ "$(stat -c %a "$hack")" = 755 ] || fail "the screensaver hack is not executable"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$hack" --version) ||
        fail "the hack does not run the installed program"
    [ "$out" = "kalvix $version" ] || fail "the hack runs '$out'"
    # Linked into xscreensaver's folder from another prefix, it still finds its program.
    mkdir "$root/elsewhere"
    ln -s "$hack" "$root/elsewhere/kalvix"
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/elsewhere/kalvix" --version) ||
        fail "the hack, linked to, does not run the installed program"
    [ "$out" = "kalvix $version" ] || fail "the hack, linked to, runs '$out'"
    config="$root/usr/share/xscreensaver/config/kalvix.xml"
    grep -q '<screensaver name="kalvix"' "$config" || fail "kalvix.xml names no screensaver kalvix"
    grep -q '<command arg="--root"/>' "$config" || fail "kalvix.xml does not run the hack with --root"
    for option in $(grep -oE 'arg(-set)?="--[a-z-]+' "$config" | sed 's/.*"//' | sort -u); do
        [[ "$option" == --root ]] && continue
        installed kalvix --help | grep -qF -- "$option" || fail "kalvix.xml passes $option, which kalvix lacks"
    done
    ;;

manual_pages)
    need man
    for program in kalvix kalvix-snapshot; do
        page="$root/usr/share/man/man1/$program.1.gz"
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$program.1: $warnings"
        text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | sed 's/.\x08//g')
        options=$(installed "$program" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
        [ -n "$options" ] || fail "$program --help names no option"
        for option in $options; do
            grep -qF -- "$option" <<<"$text" || fail "$program.1 does not describe $option"
        done
        # The files it names as the package's are where the package put them; those in the
        # user's home are the program's own making.
        for file in $(zcat "$page" | sed -n '/^\.SH FILES/,/^\.SH/{/^\.TP/{n;s/^\.I //p}}' | grep -v '^~/'); do
            [ -e "$root$file" ] || fail "$program.1 names $file, which the package lacks"
        done
    done
    ;;

*)
    fail "unknown check $check"
    ;;
esac
echo "package $check: ok"
