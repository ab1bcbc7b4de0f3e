#!/bin/sh
# Installs the Debian packages that building, running, testing and packaging Keilfeld need.
# Idempotent: asks apt only for what is missing, and does nothing (not even ask for sudo)
# when nothing is. Runs as root, or as a user through sudo.
# With the argument "web", what the browser edition needs as well: emscripten and binaryen
# to build it, Chromium, Firefox, WebKitGTK (with its WebDriver) and Node to test it (without
# the recommended desktop services), and playwright-core, esbuild (the page's bundler) and
# ESLint, pinned in web/package-lock.json, into web/node_modules.
# With the argument "dev", what working on the code needs as well: clang-format for
# `make format` and the format check of `make check`.
set -eu

PACKAGES="make cmake g++ pkg-config qt6-base-dev qt6-svg-dev qt6-wayland libgl-dev libgtest-dev libgmock-dev \
libbenchmark-dev xvfb xauth x11-utils fonts-liberation fonts-dejavu-core \
desktop-file-utils appstream dpkg-dev groff-base file lintian openbox"

WEB_PACKAGES="emscripten binaryen chromium firefox-esr webkit2gtk-driver"
web=no
[ "${1:-}" = web ] && web=yes && PACKAGES="$PACKAGES $WEB_PACKAGES"

DEV_PACKAGES="clang-format"
[ "${1:-}" = dev ] && PACKAGES="$PACKAGES $DEV_PACKAGES"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ $web = yes ]; then
    command -v node >/dev/null 2>&1 || missing="$missing nodejs"
    command -v npm >/dev/null 2>&1 || missing="$missing npm"
fi

# playwright-core, esbuild and ESLint at the versions the lock file names, into the project's
# own folder.
install_web_modules() {
    [ $web = yes ] || return 0
    web_dir=$(dirname "$0")/../web
    for module in playwright-core esbuild eslint; do
        [ -f "$web_dir/node_modules/$module/package.json" ] || missing_module=$module
    done
    [ -z "${missing_module:-}" ] && return 0
    echo "Installing playwright-core, esbuild and ESLint into web/node_modules"
    (cd "$web_dir" && npm ci --no-audit --no-fund --ignore-scripts)
}

if [ -z "$missing" ]; then
    install_web_modules
    exit 0
fi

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
install_web_modules
