#!/bin/sh
# Formats the project's own C and C++ sources (every tracked one outside third_party/) with
# clang-format and the repository's .clang-format, in place.
# With --check nothing changes: it names the files that are not formatted and fails.
# Installs nothing: `sh scripts/install-deps.sh dev` brings clang-format.
set -eu

usage="usage: scripts/format.sh [--check]"
check=no
case "${1:-}" in
    "") ;;
    --check) check=yes ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
[ $# -le 1 ] || { echo "$usage" >&2; exit 2; }

if ! command -v clang-format >/dev/null 2>&1; then
    echo "format.sh: clang-format is missing: install it with 'sh scripts/install-deps.sh dev'" >&2
    exit 2
fi

cd "$(dirname "$0")/.."
if ! files=$(git ls-files -- '*.c' '*.cc' '*.cpp' '*.cxx' '*.h' '*.hh' '*.hpp' '*.hxx' ':(exclude)third_party/' 2>/dev/null); then
    echo "format.sh: not a git checkout: the files to format are the tracked ones" >&2
    exit 2
fi
[ -n "$files" ] || exit 0

if [ $check = no ]; then
    printf '%s\n' "$files" | xargs clang-format -i --style=file
    exit 0
fi

# One clang-format for all files; it names each file that would change, once.
report=$(printf '%s\n' "$files" | xargs clang-format --dry-run --Werror --ferror-limit=1 --style=file 2>&1) && exit 0
unformatted=$(printf '%s\n' "$report" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
if [ -z "$unformatted" ]; then
    # Not a formatting difference: clang-format itself failed (a bad .clang-format, a crash).
    printf '%s\n' "$report" >&2
    exit 1
fi
echo "Not formatted (scripts/format.sh rewrites them):" >&2
printf '%s\n' "$unformatted" | sed 's/^/  /' >&2
exit 1
