#!/usr/bin/env bash
# The memory of hanging a user's picture: the real program, on the offscreen platform, opens
# one full-screen room with --picture and runs for a moment; its peak resident set (VmHWM) is
# then printed, or how it refused the picture. The pictures are made with ImageMagick: a 48 MP
# and a 200 MP JPEG (a phone's and a large camera's photo) and a 39 MP PNG.
# Usage: bench/picture_memory.sh KALVIX_BINARY [FOLDER] (FOLDER keeps the pictures between
# runs; default: a new temporary one).
set -euo pipefail

kalvix=${1:?usage: picture_memory.sh KALVIX_BINARY [FOLDER]}
folder=${2:-$(mktemp -d)}
mkdir -p "$folder"
command -v convert >/dev/null || { echo "SKIP: ImageMagick's convert is not installed"; exit 77; }

# Debian's ImageMagick policy stops at 16K a side and 128 MP: the pictures are made under one
# of their own.
export MAGICK_CONFIGURE_PATH=$folder/magick
mkdir -p "$MAGICK_CONFIGURE_PATH"
cat >"$MAGICK_CONFIGURE_PATH/policy.xml" <<'POLICY'
<policymap>
  <policy domain="resource" name="memory" value="4GiB"/>
  <policy domain="resource" name="map" value="8GiB"/>
  <policy domain="resource" name="width" value="32KP"/>
  <policy domain="resource" name="height" value="32KP"/>
  <policy domain="resource" name="area" value="1GP"/>
  <policy domain="resource" name="disk" value="16GiB"/>
</policymap>
POLICY

# make NAME WxH: a picture of that size with detail all over it (noise on a gradient, enlarged),
# 8 bits a channel.
make() {
    [ -s "$folder/$1" ] && return 0
    convert -size 2000x1500 gradient:orange-navy +noise Gaussian -resize "$2!" -depth 8 \
        -quality 85 "$folder/$1"
}
make photo48.jpg 8000x6000
make photo200.jpg 16384x12208
make picture39.png 7200x5400

for picture in photo48.jpg photo200.jpg picture39.png; do
    err=$(mktemp)
    QT_QPA_PLATFORM=offscreen "$kalvix" --fullscreen --picture "$folder/$picture" 2>"$err" &
    pid=$!
    hwm=
    for _ in $(seq 30); do # 3 s: the picture is read before the room opens
        kill -0 "$pid" 2>/dev/null || break
        hwm=$(awk '$1 == "VmHWM:" { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        echo "$picture ($(identify -format '%wx%h' "$folder/$picture")): VmHWM $((hwm / 1024)) MB" \
            "($hwm kB)"
    else
        wait "$pid" 2>/dev/null || true
        echo "$picture: refused: $(grep -v QStandardPaths "$err" | head -1)"
    fi
    rm -f "$err"
done
