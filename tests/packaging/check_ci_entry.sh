#!/bin/sh
# The README's set-up block is the two commands a new user types, and .ci/run runs the test
# command from it, read from the README itself: a README that says otherwise changes CI.
set -eu
. "$(dirname "$0")/common.sh"

# The first code block holds exactly "make run" and "make test", each with a comment or not.
awk '/^```/ { if (inside) exit; inside = 1; next } inside' "$source_dir/README.md" >"$scratch/block"
printf 'make run\nmake test\n' >"$scratch/expected"
sed 's/ *#.*//' "$scratch/block" | diff "$scratch/expected" - >"$scratch/diff" ||
    fail "README.md's first code block is not 'make run' and 'make test': $(cat "$scratch/block")"

# A copy of .ci/run in a tree whose README names another test command.
repo=$scratch/repo
mkdir -p "$repo/.ci"
cp "$source_dir/.ci/run" "$repo/.ci/run"
printf 'probe-test:\n\t@echo test >> order\nfailing-test:\n\t@false\ntest-sanitize:\n\t@echo sanitize >> order\n' >"$repo/Makefile"
readme() { printf '# Probe\n\n```sh\nmake run    # start\n%s\n```\n\n```sh\nmake other\n```\n' "$1" >"$repo/README.md"; }

readme 'make probe-test   # every test'
bash "$repo/.ci/run" >"$scratch/run.log" 2>&1 || fail ".ci/run fails: $(cat "$scratch/run.log")"
printf 'test\nsanitize\n' | cmp -s - "$repo/order" || fail ".ci/run did not run the README's test command, then the sanitizers"

rm -f "$repo/order"
readme 'make failing-test'
! bash "$repo/.ci/run" >"$scratch/run.log" 2>&1 || fail ".ci/run succeeds although the README's test command fails"
[ ! -e "$repo/order" ] || fail ".ci/run went on after the README's test command failed"

echo ".ci/run runs the README's test command: $(sed -n 2p "$scratch/expected")"
