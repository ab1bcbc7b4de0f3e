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
    # The server picks a free display number and writes it once it takes connections, so
    # checks running side by side never share a number.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
    xvfb=$!
    tries=0
    while ! grep -q '^[0-9]' "$scratch/display" 2>/dev/null && [ $tries -lt 200 ]; do sleep 0.1; tries=$((tries + 1)); done
    number=$(head -n 1 "$scratch/display")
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
