#!/bin/sh
# Installs the build tree into a fresh prefix and checks that everything a desktop and a
# software centre need is there, valid, and consistent with each other.
set -eu
. "$(dirname "$0")/common.sh"
require_window_program

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for program in keilfeld keilfeld-trace; do
    [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed as an executable"
    file -b "$prefix/bin/$program" | grep -q '^ELF ' || fail "bin/$program is not an ELF binary"
done

desktop=$prefix/share/applications/$app_id.desktop
metainfo=$prefix/share/metainfo/$app_id.metainfo.xml
icon=$prefix/share/icons/hicolor/scalable/apps/$app_id.svg
copyright=$prefix/share/doc/keilfeld/copyright

# Valid, and without a single hint or warning.
desktop-file-validate "$desktop" >"$scratch/desktop.log" 2>&1 || fail "desktop-file-validate rejects $desktop"
[ ! -s "$scratch/desktop.log" ] || fail "desktop-file-validate: $(cat "$scratch/desktop.log")"
appstreamcli validate --no-net "$metainfo" >"$scratch/appstream.log" 2>&1 ||
    fail "appstreamcli rejects $metainfo: $(cat "$scratch/appstream.log")"
! grep -Eq '(warnings|infos): ' "$scratch/appstream.log" || fail "appstreamcli: $(cat "$scratch/appstream.log")"
file -b "$icon" | grep -q 'SVG' || fail "the icon is not an SVG image"

# The three files find each other by name only: the launcher starts the installed
# program and shows the installed icon, the metainfo names the launcher.
grep -qx 'Exec=keilfeld' "$desktop" || fail "the launcher does not start keilfeld"
grep -qx "Icon=$app_id" "$desktop" || fail "the launcher does not name the icon $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not name the launcher $app_id.desktop"
# The projector action starts the program full screen.
sed -n '/^\[Desktop Action /,$p' "$desktop" >"$scratch/actions"
grep -qx 'Name=Keilfeld für Beamer' "$scratch/actions" || fail "the launcher has no action 'Keilfeld für Beamer'"
grep -qx 'Exec=keilfeld --fullscreen' "$scratch/actions" || fail "the projector action does not start keilfeld --fullscreen"

# One licence everywhere: the repository's, the metainfo's and the package's copyright file.
cmp -s "$source_dir/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the GPL version 3"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" || fail "the metainfo names no GPL-3.0-or-later"
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file names no GPL-3+"
grep -q '<release version=' "$metainfo" || fail "the metainfo has no release"
! grep -rIl 'example\.\(org\|com\|net\)' "$prefix" >"$scratch/placeholders" ||
    fail "placeholder addresses in $(cat "$scratch/placeholders")"

# The built program's window names the launcher's window class.
launcher_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$launcher_class" ] || fail "the launcher has no StartupWMClass"
window_class "$prefix/bin/keilfeld" >"$scratch/class"
grep -qx "WM_CLASS(STRING) = \"$launcher_class\", \"$launcher_class\"" "$scratch/class" ||
    fail "the window's class is not the launcher's $launcher_class: $(cat "$scratch/class")"

# The manual pages must render without a single groff warning and document every option
# that their program lists.
for program in keilfeld keilfeld-trace; do
    zcat "$prefix/share/man/man1/$program.1.gz" | groff -man -Tutf8 -P-cbou -ww >"$scratch/page.txt" 2>"$scratch/groff.err"
    [ ! -s "$scratch/groff.err" ] || fail "groff warns about $program.1: $(cat "$scratch/groff.err")"
    grep -q '^NAME' "$scratch/page.txt" || fail "$program.1 renders without a NAME section"
    options=$("$prefix/bin/$program" --help | sed -n 's/^ *\(--[a-z]*\).*/\1/p')
    [ -n "$options" ] || fail "$program --help lists no options"
    for option in $options; do
        grep -q -- "$option" "$scratch/page.txt" || fail "$program.1 does not document $option"
    done
done

echo "install tree: programs, launcher, metainfo, icon, licence and manual pages are valid; the window has the launcher's class"
