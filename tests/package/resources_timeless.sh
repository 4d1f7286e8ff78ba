#!/usr/bin/env bash
# The resources compiled into the programs hold no file times, so the same sources give the
# same programs whenever they were checked out or touched:
#   resources_timeless.sh RCC SOURCES_BUILD_DIR RCC_OPTIONS...
# Every rcc output of the build is in the format the options ask for, and rcc with those
# options writes the same code for a file whatever its time.
set -euo pipefail

rcc=${1:?usage: resources_timeless.sh RCC SOURCES_BUILD_DIR RCC_OPTIONS...}
build=${2:?usage: resources_timeless.sh RCC SOURCES_BUILD_DIR RCC_OPTIONS...}
shift 2
options=("$@")

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# rcc takes SOURCE_DATE_EPOCH for every file's time; a plain build has none.
unset SOURCE_DATE_EPOCH QT_RCC_SOURCE_DATE_OVERRIDE
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
seq 1 500 >"$dir/numbers.txt" # long enough to be compressed, as the pictures are
printf '<RCC><qresource prefix="/"><file>numbers.txt</file></qresource></RCC>\n' >"$dir/t.qrc"
touch -d '2001-02-03 04:05:06' "$dir/numbers.txt"
"$rcc" "${options[@]}" "$dir/t.qrc" -o "$dir/old.cpp"
touch -d '2031-02-03 04:05:06' "$dir/numbers.txt"
"$rcc" "${options[@]}" "$dir/t.qrc" -o "$dir/new.cpp"
cmp -s "$dir/old.cpp" "$dir/new.cpp" ||
    fail "rcc ${options[*]} writes the file's time: $(diff "$dir/old.cpp" "$dir/new.cpp" | head -5)"
format=$(grep -m1 -oE 'int version = [0-9]+;' "$dir/new.cpp")

mapfile -t outputs < <(find "$build" -path '*/.rcc/qrc_*.cpp')
[ "${#outputs[@]}" -ge 2 ] || fail "no rcc output under $build (the programs' resources and icon)"
for output in "${outputs[@]}"; do
    grep -qF "$format" "$output" || fail "$output is not in the timeless format ($format)"
done
echo "resources timeless: ok (${#outputs[@]} resource files, $format)"
