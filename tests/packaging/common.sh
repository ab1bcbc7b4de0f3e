# Sourced by the packaging checks: their arguments (the build directory, and 1 if target
# keilfeld exists), failure, a scratch folder removed on exit, the skip rule for checks that
# need the window program, and the window of a program on a private X server.
build=$1
app_exists=$2
app_id=de.keilfeld.Keilfeld
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
cleanup() { rm -rf "$scratch"; }
trap cleanup EXIT

require_window_program() {
    if [ "$app_exists" != 1 ]; then
        echo "SKIPPED: target keilfeld does not exist yet; the packaging checks need the window program"
        exit 77
    fi
}

# Starts PROGRAM on an X server of its own and prints the WM_CLASS of its window once it is
# shown, as xprop writes it; both end afterwards. Prints nothing when no window appeared.
window_class() {
    number=$((200 + $$ % 100))
    while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    tries=0
    while [ ! -e "/tmp/.X11-unix/X$number" ] && [ $tries -lt 100 ]; do sleep 0.1; tries=$((tries + 1)); done
    DISPLAY=":$number" QT_QPA_PLATFORM=xcb "$1" >/dev/null 2>&1 &
    program=$!
    tries=0
    while [ $tries -lt 300 ]; do
        window=$(DISPLAY=":$number" xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) .*(".*" ".*").*/\1/p' | head -n 1)
        if [ -n "$window" ] && DISPLAY=":$number" xwininfo -id "$window" | grep -q 'Map State: IsViewable'; then
            DISPLAY=":$number" xprop -id "$window" WM_CLASS
            break
        fi
        sleep 0.1
        tries=$((tries + 1))
    done
    kill "$program" "$xvfb" 2>/dev/null || true
    wait "$program" "$xvfb" 2>/dev/null || true
}
