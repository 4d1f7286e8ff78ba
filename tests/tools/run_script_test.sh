#!/usr/bin/env bash
# scripts/run installs and builds only what running needs; scripts/test still installs all.
# Both run against stand-ins for apt-get, dpkg-query, cmake and ctest that record what they are
# asked, so nothing is installed or built; then the configure scripts/run asks for is run for
# real, with GoogleTest and Google Benchmark out of reach, and must give no test.
set -euo pipefail

root=${1:?usage: run_script_test.sh SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

mkdir "$work/bin"
stand_in() { # NAME BODY
    printf '#!/usr/bin/env bash\n%s\n' "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}
# shellcheck disable=SC2016 # the stand-ins expand their arguments when they run
{
    stand_in dpkg-query 'exit 1' # nothing is installed
    stand_in apt-get '[ "$1" = install ] && printf "%s\n" "$@" | grep -v "^-" | tail -n +2 >>"$LOG.install"; exit 0'
    stand_in sudo 'exec "$@"'
    stand_in cmake '[ "$1" = -S ] && echo "$*" >>"$LOG.configure"; exit 0'
    stand_in ctest 'exit 0'
}

record() { # SCRIPT LOG
    env -u DISPLAY -u WAYLAND_DISPLAY LOG="$2" PATH="$work/bin:$PATH" \
        KALVIX_BUILD_DIR="$work/test" KALVIX_ASAN_DIR="$work/asan" \
        bash "$root/scripts/$1" >/dev/null
}
record run "$work/run"
record test "$work/test"

# Packages only the tests, the package checks and the benchmarks use.
for pkg in libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev xvfb openbox xdotool \
    imagemagick lintian desktop-file-utils appstream; do
    ! grep -qx -- "$pkg" "$work/run.install" || fail "scripts/run installs $pkg"
    grep -qx -- "$pkg" "$work/test.install" || fail "scripts/test does not install $pkg"
done
for pkg in qt6-base-dev librsvg2-bin fonts-liberation2; do
    grep -qx -- "$pkg" "$work/run.install" || fail "scripts/run does not install $pkg"
done
missing=$(sort "$work/run.install" | comm -23 - <(sort "$work/test.install"))
[ -z "$missing" ] || fail "scripts/test does not install what scripts/run does: $missing"

[ "$(wc -l <"$work/run.configure")" -eq 1 ] || fail "scripts/run configures $(wc -l <"$work/run.configure") builds"
read -ra configure <"$work/run.configure"
for arg in -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKALVIX_BUILD_BENCH=OFF; do
    printf '%s\n' "${configure[@]}" | grep -qx -- "$arg" || fail "scripts/run configures without $arg: ${configure[*]}"
done

# The same configure for real, into a folder of its own.
for i in "${!configure[@]}"; do
    [ "${configure[$i]}" = -B ] && configure[i+1]="$work/release"
done
cmake "${configure[@]}" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" 2>&1 ||
    fail "the configure of scripts/run fails without GoogleTest and Google Benchmark: $(tail -5 "$work/configure.log")"
tests=$(ctest --test-dir "$work/release" -N | sed -n 's/^Total Tests: //p')
[ "$tests" = 0 ] || fail "the build of scripts/run has $tests tests"
echo "scripts/run: $(wc -l <"$work/run.install") packages, scripts/test: $(wc -l <"$work/test.install")"
