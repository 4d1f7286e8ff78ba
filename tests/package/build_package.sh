#!/usr/bin/env bash
# Builds the Debian package as a distribution does, with dpkg-buildpackage from debian/, in a
# copy of the source tree, so that the tree itself is not written into:
#   build_package.sh SOURCE_DIR OUT_DIR [TOUCH_DATE]
# leaves the source package (.dsc, .tar.xz), the .debs, the .buildinfo and the .changes naming
# them all in OUT_DIR, and the build's log in
# OUT_DIR/build.log. With TOUCH_DATE every copied file gets that modification time instead of
# its own. CMAKE_BUILD_PARALLEL_LEVEL sets the jobs (default: the cores).
# Exit 77 (skipped) when dpkg-buildpackage or debhelper is not installed.
set -euo pipefail

src=${1:?usage: build_package.sh SOURCE_DIR OUT_DIR [TOUCH_DATE]}
out=${2:?usage: build_package.sh SOURCE_DIR OUT_DIR [TOUCH_DATE]}
touch_date=${3:-}

for tool in dpkg-buildpackage dh; do
    command -v "$tool" >/dev/null || {
        echo "SKIPPED: $tool is not installed (scripts/test installs it)"
        exit 77
    }
done

# The source as a distribution gets it: the files git knows of (or, outside git, all of them),
# without what builds leave behind, in the tree or in debian/.
source_files() {
    if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$src" ls-files -z --cached --others --exclude-standard
    else
        (cd "$src" && find . -path ./.git -prune -o -type f -printf '%P\0')
    fi | grep -zvE '^(build[^/]*|obj-[^/]*|debian/(\.debhelper|tmp|kalvix[^/]*))/|^debian/(files|debhelper-build-stamp|.*\.substvars|.*\.debhelper\.log)$' |
        while IFS= read -r -d '' file; do
            [ -e "$src/$file" ] && printf '%s\0' "$file" # not a deleted one
        done
}

rm -rf "$out"
copy="$out/kalvix" # dpkg-buildpackage writes the package beside its source
mkdir -p "$copy"
source_files | tar -C "$src" --null -T - -cf - | tar -C "$copy" -xf -
if [ -n "$touch_date" ]; then
    find "$copy" -exec touch -h -d "$touch_date" {} +
fi

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if ! (cd "$copy" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -us -uc) \
    >"$out/build.log" 2>&1; then
    tail -n 60 "$out/build.log"
    echo "FAIL: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
fi
rm -rf "$copy"
ls "$out"
