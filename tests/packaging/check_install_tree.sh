#!/bin/sh
# Installs the build tree into a fresh prefix and checks that everything a desktop and a
# software centre need is there, valid, and consistent with each other.
set -eu
. "$(dirname "$0")/common.sh"

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for program in keilfeld keilfeld-trace; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed as an executable"
    file -b "$prefix/bin/$program" | grep -q '^ELF ' || fail "bin/$program is not an ELF binary"
done

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
icon=$prefix/share/icons/hicolor/scalable/apps/$app_id.svg
manpage=$prefix/share/man/man1/keilfeld-trace.1.gz

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects $metainfo"
file -b "$icon" | grep -q 'SVG' || fail "the icon is not an SVG image"

# The three files find each other by name only: the launcher starts the installed
# program and shows the installed icon, the metainfo names the launcher.
grep -qx 'Exec=keilfeld' "$desktop" || fail "the launcher does not start keilfeld"
grep -qx "Icon=$app_id" "$desktop" || fail "the launcher does not name the icon $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not name the launcher $app_id.desktop"

# The manual page must render without a single groff warning and document every option
# that the tool itself lists.
zcat "$manpage" | groff -man -Tascii -P-cbou -ww >"$scratch/page.txt" 2>"$scratch/groff.err"
[ ! -s "$scratch/groff.err" ] || fail "groff warns about the manual page: $(cat "$scratch/groff.err")"
grep -q '^NAME' "$scratch/page.txt" || fail "the manual page renders without a NAME section"
options=$("$prefix/bin/keilfeld-trace" --help | sed -n 's/^ *\(--[a-z]*\).*/\1/p')
[ -n "$options" ] || fail "keilfeld-trace --help lists no options"
for option in $options; do
    grep -q -- "$option" "$scratch/page.txt" || fail "the manual page does not document $option"
done

echo "install tree: programs, launcher, metainfo, icon and manual page are valid"
