#!/bin/sh
# Builds the Debian package, checks it with lintian and its declared dependencies against
# this Debian release, installs it with dpkg into an empty root and runs both programs from
# there.
set -eu
. "$(dirname "$0")/common.sh"
require_window_program

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log"; fail "cpack could not build the package"; }
set -- "$scratch"/out/keilfeld_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || fail "cpack did not produce exactly one keilfeld .deb"
deb=$1

# Debian's own checks, errors and warnings alike. The maintainer is whoever builds the package
# (DEBEMAIL, else the local account): lintian rightly finds a local account no mail address,
# which is the builder's to set, not the package's fault.
lintian --fail-on error,warning --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog,root-in-contact \
    "$deb" >"$scratch/lintian.log" 2>&1 || fail "lintian: $(cat "$scratch/lintian.log")"

# Library dependencies are found by dpkg-shlibdeps; the fonts are loaded by name at run time.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for needed in libc6 libstdc++6 libqt6widgets6 fonts-liberation; do
    echo "$names" | grep -qxF "$needed" || fail "Depends lacks $needed: $depends"
done
# Every dependency must be satisfiable on this release, or the package cannot be installed.
echo "$depends" | tr ',' '\n' | sed 's/^ *//' | while read -r name relation version; do
    installed=$(dpkg-query -W -f '${Version}' "$name" 2>/dev/null) ||
        fail "dependency $name is not a package installed here"
    if [ -n "$relation" ]; then
        relation=${relation#(}
        version=${version%)}
        case $relation in
            '>=') op=ge ;; '<=') op=le ;; '=') op=eq ;; '>>') op=gt ;; '<<') op=lt ;;
            *) fail "unexpected relation in dependency: $name $relation $version" ;;
        esac
        dpkg --compare-versions "$installed" "$op" "$version" ||
            fail "dependency $name $relation $version is not met by $installed"
    fi
done

# dpkg needs its database in the new root; the dependencies live outside it, so they are
# forced. The log stays in the root too, and --force-not-root lets developers run this.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg --root="$root" --log="$root/var/log/dpkg.log" --force-not-root --force-depends -i "$deb" \
    >"$scratch/dpkg.log" 2>&1 ||
    { cat "$scratch/dpkg.log"; fail "dpkg could not install the package into $root"; }
dpkg --root="$root" -s keilfeld | grep -qx 'Status: install ok installed' ||
    fail "dpkg does not list keilfeld as installed in $root"

for path in usr/bin/keilfeld usr/bin/keilfeld-trace usr/share/applications/$app_id.desktop \
            usr/share/metainfo/$app_id.metainfo.xml usr/share/icons/hicolor/scalable/apps/$app_id.svg \
            usr/share/man/man1/keilfeld-trace.1.gz usr/share/man/man1/keilfeld.1.gz \
            usr/share/doc/keilfeld/copyright usr/share/doc/keilfeld/changelog.gz; do
    [ -f "$root/$path" ] || fail "the package does not install /$path"
done

"$root/usr/bin/keilfeld-trace" --help >"$scratch/help.txt" || fail "keilfeld-trace --help fails"
grep -q '^Usage: keilfeld-trace' "$scratch/help.txt" || fail "keilfeld-trace --help prints no usage"
# The stripped binary still simulates: the second wave front becomes active at step 2250.
"$root/usr/bin/keilfeld-trace" --steps 2250 >"$scratch/trace.txt" || fail "keilfeld-trace run fails"
grep -qx 'active 2250 2' "$scratch/trace.txt" || fail "the packaged keilfeld-trace does not simulate"

# The installed program's window names the installed launcher's window class.
launcher_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$app_id.desktop")
[ -n "$launcher_class" ] || fail "the installed launcher has no StartupWMClass"
window_class "$root/usr/bin/keilfeld" >"$scratch/class"
grep -qx "WM_CLASS(STRING) = \"$launcher_class\", \"$launcher_class\"" "$scratch/class" ||
    fail "the installed window's class is not the launcher's $launcher_class: $(cat "$scratch/class")"
"$root/usr/bin/keilfeld" --version | grep -q '^keilfeld ' || fail "the installed keilfeld --version fails"

echo "$(basename "$deb") passes lintian and installs into an empty root; both programs run from it"
