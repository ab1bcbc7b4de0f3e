#!/bin/sh
# scripts/install-deps.sh as a fresh machine meets it: as root without sudo, as a user with
# sudo and without; and idempotent, touching apt only for what is missing. apt, dpkg, sudo
# and id are stand-ins that record what they were asked.
set -eu
. "$(dirname "$0")/common.sh"

bin=$scratch/bin
mkdir -p "$bin"
for tool in grep env; do ln -s "$(command -v $tool)" "$bin/$tool"; done
# Installed is every package but those named in MISSING.
cat >"$bin/dpkg-query" <<'STUB'
#!/bin/sh
for name in $MISSING; do [ "$name" = "$3" ] && exit 1; done
echo "install ok installed"
STUB
printf '#!/bin/sh\necho "apt-get $*" >>"$LOG"\n' >"$bin/apt-get"
printf '#!/bin/sh\necho "$FAKE_UID"\n' >"$bin/id"
printf '#!/bin/sh\necho "sudo" >>"$LOG"\nexec "$@"\n' >"$scratch/sudo"
chmod +x "$bin"/* "$scratch/sudo"

# uid, sudo installed (yes/no), missing packages, expected status, expected calls (';' between),
# and the script's argument if any.
check() {
    rm -f "$bin/sudo" "$scratch/log"
    touch "$scratch/log"
    [ "$2" = no ] || cp "$scratch/sudo" "$bin/sudo"
    status=0
    # shellcheck disable=SC2086 # no argument at all when none is given
    PATH=$bin FAKE_UID=$1 MISSING=$3 LOG=$scratch/log /bin/sh "$source_dir/scripts/install-deps.sh" \
        ${6:-} >"$scratch/out" 2>&1 || status=$?
    calls=$(tr '\n' ';' <"$scratch/log" | sed 's/;$//')
    [ "$status" = "$4" ] || fail "uid $1, sudo $2, missing '$3': status $status, expected $4: $(cat "$scratch/out")"
    [ "$calls" = "$5" ] || fail "uid $1, sudo $2, missing '$3': calls '$calls', expected '$5'"
}

apt_install='apt-get install -y -qq --no-install-recommends'
check 0 no '' 0 ''
check 1000 yes '' 0 ''
check 0 no 'cmake' 0 "apt-get update -qq;$apt_install cmake"
check 0 no 'cmake xvfb' 0 "apt-get update -qq;$apt_install cmake xvfb"
check 1000 yes 'cmake' 0 "sudo;apt-get update -qq;sudo;$apt_install cmake"
check 1000 no 'cmake' 1 ''
grep -q 'needs root' "$scratch/out" || fail "a user without sudo is not told what to do: $(cat "$scratch/out")"
# clang-format only for "dev": the default set, which make test installs, stays without it.
check 0 no 'clang-format' 0 ''
check 0 no 'clang-format cmake' 0 "apt-get update -qq;$apt_install cmake clang-format" dev

echo "install-deps.sh: root without sudo, users with and without sudo, nothing missing, dev"
