#!/bin/sh
# compare_traces.sh REFERENCE CANDIDATE [SETTINGS]: runs two builds of keilfeld-trace over the
# table of settings; their printed traces and their pictures must be equal byte for byte.
# REFERENCE and CANDIDATE are commands (a runner such as qemu may come first, space-separated).
set -eu
reference=$1
candidate=$2
settings=${3:-$(dirname "$0")/trace_settings.txt}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

grep -v '^#' "$settings" | while read -r name options; do
    # shellcheck disable=SC2086
    $reference $options --png "$work/reference.png" > "$work/reference.txt"
    # shellcheck disable=SC2086
    $candidate $options --png "$work/candidate.png" > "$work/candidate.txt"
    if cmp -s "$work/reference.txt" "$work/candidate.txt" && cmp -s "$work/reference.png" "$work/candidate.png"; then
        echo "same: $name ($(wc -l < "$work/reference.txt") lines and the picture)"
    else
        echo "DIFFERENT: $name"
        diff "$work/reference.txt" "$work/candidate.txt" | head -5
        exit 1
    fi
done
