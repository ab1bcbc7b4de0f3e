# Sourced by the packaging checks: their arguments (the build directory, and 1 if target
# keilfeld exists), the skip rule, failure, and a scratch folder removed on exit.
build=$1
app_exists=$2
app_id=de.keilfeld.Keilfeld

if [ "$app_exists" != 1 ]; then
    echo "SKIPPED: target keilfeld does not exist yet; the packaging checks need the window program"
    exit 77
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
