#!/bin/sh
# Installs the Debian packages that building, running and testing Keilfeld need.
# Idempotent: asks apt only for what is missing. Runs as root, or through sudo.
set -eu

PACKAGES="make cmake g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
libbenchmark-dev xvfb xauth fonts-liberation fonts-dejavu-core \
desktop-file-utils appstream dpkg-dev groff-base file openbox"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
