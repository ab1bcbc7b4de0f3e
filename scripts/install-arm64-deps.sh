#!/bin/sh
# Installs what cross-building Keilfeld for ARM64 and running it under qemu needs: Debian's
# aarch64 cross compiler, Qt 6 and GoogleTest for arm64 beside the amd64 ones (multiarch; the
# host's moc, rcc and uic stay amd64), and qemu's user-mode emulator.
# Idempotent: asks apt only for what is missing. Runs as root, or through sudo.
set -eu

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
APT="$SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900"

# The native packages first: the host tools and the x86-64 build the traces are compared with.
sh "$(dirname "$0")/install-deps.sh"

PACKAGES="g++-aarch64-linux-gnu qemu-user \
libc6:arm64 libstdc++6:arm64 qt6-base-dev:arm64 libgl-dev:arm64 libgtest-dev:arm64 \
libbenchmark-dev:arm64 qt6-svg-dev:arm64 qt6-wayland:arm64"

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=""
for p in $PACKAGES; do
    installed "$p" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    $SUDO dpkg --add-architecture arm64
fi
echo "Installing:$missing"
$APT update -qq
# shellcheck disable=SC2086
$APT install -y -qq --no-install-recommends $missing
