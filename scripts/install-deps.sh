#!/bin/sh
# Installs the Debian packages that building, running, testing and packaging Keilfeld need.
# Idempotent: asks apt only for what is missing, and does nothing (not even ask for sudo)
# when nothing is. Runs as root, or as a user through sudo.
set -eu

PACKAGES="make cmake g++ pkg-config qt6-base-dev qt6-svg-dev qt6-wayland libgl-dev libgtest-dev libgmock-dev \
libbenchmark-dev xvfb xauth x11-utils fonts-liberation fonts-dejavu-core \
desktop-file-utils appstream dpkg-dev groff-base file lintian openbox"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1; then
    SUDO="sudo"
else
    echo "install-deps.sh: installing needs root: run it as root, or install sudo" >&2
    exit 1
fi
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# shellcheck disable=SC2086
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
