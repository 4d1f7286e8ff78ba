# Shared by scripts/run and scripts/test: the packages the build needs, installed when missing.
# shellcheck shell=bash

KALVIX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What building the program (tests and benchmarks off) and running it need.
KALVIX_RUN_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev libgl-dev
    libxcb1-dev  # the screensaver asks the X server about the window it is given
    librsvg2-bin # rsvg-convert draws the application icon at each size
    fonts-liberation2 qt6-translations-l10n
    fonts-dejavu-core # a proportional sans where the default would be monospace
)

# What the tests and the benchmarks need besides.
KALVIX_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb openbox xdotool x11-apps x11-utils imagemagick
    dpkg-dev file lintian desktop-file-utils appstream man-db # the package and its checks
    debhelper devscripts # the package is built by dh; hardening-check comes with devscripts
    libcairo2-dev                                             # the benchmarks' peer renderer
)

# kalvix_missing_packages PACKAGE...: those not installed, one a line.
kalvix_missing_packages() {
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done
}

# kalvix_install_packages [PACKAGE...]: installs those missing; without arguments, every
# package of both lists.
kalvix_install_packages() {
    local wanted=("$@")
    [ "${#wanted[@]}" -eq 0 ] && wanted=("${KALVIX_RUN_PACKAGES[@]}" "${KALVIX_TEST_PACKAGES[@]}")
    local missing
    mapfile -t missing < <(kalvix_missing_packages "${wanted[@]}")
    [ "${#missing[@]}" -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# kalvix_build DIR BUILD_TYPE [extra cmake args...]
kalvix_build() {
    local dir="$1" type="$2"
    shift 2
    cmake -S "$KALVIX_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
