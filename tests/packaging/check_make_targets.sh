#!/bin/sh
# What each make target builds, read from make's dry run: "make run" builds the program it
# starts and nothing else, while "make build" and "make test" build every target.
set -eu
. "$(dirname "$0")/common.sh"

dry_run() { make -n --no-print-directory -C "$source_dir" BUILD="$scratch/b" "$1"; }

# The cmake --build lines that the target's recipe would run, with the build folder as given.
build_lines() {
    dry_run "$1" 2>"$scratch/make.err" | grep -e '^cmake --build ' ||
        fail "make -n $1 builds nothing: $(cat "$scratch/make.err")"
}

run_builds=$(build_lines run)
printf '%s\n' "$run_builds" | while read -r line; do
    targets=$(printf '%s\n' "$line" | sed -n 's/.*--target \(.*\) -j.*/\1/p')
    [ "$targets" = keilfeld ] || fail "make run builds more than the program: $line"
done
dry_run run | tail -n 1 | grep -q '/app/keilfeld$' ||
    fail "make run does not start the program it built"

for target in build test; do
    build_lines "$target" | grep -q -v -e '--target' || fail "make $target does not build every target"
done

echo "make run builds the program only: $run_builds"
