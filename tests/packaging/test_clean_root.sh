#!/usr/bin/env bash
# The path of a new user: the built package installed with apt into a minimal Debian 12 root,
# then started there. Checks that apt takes it, that no library it needs is missing, and that
# it starts its window and runs until stopped, with the platform plugin and fonts it needs.
# The root is made once with debootstrap and kept as a tarball. Where this cannot run (not
# root, no debootstrap, no package registry), says "skipped" and why in one line and ends with
# the test runner's skip status, 77.
# Then piuparts, as a distribution runs it, on the same root: install, remove, purge, and
# nothing left behind.
# Usage: test_clean_root.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
skip() {
    echo "skipped: clean-root install check: $*"
    exit 77
}
[ "$(id -u)" -eq 0 ] || skip "needs root for debootstrap and chroot"
command -v debootstrap > /dev/null || skip "debootstrap is not installed"

cache=${TRENQUIL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/trenquil}
tarball=$cache/bookworm-minbase.tar
work=$(mktemp -d)
root=$work/root
cleanup() {
    for mount in "$root/proc" "$root/dev"; do
        mountpoint -q "$mount" 2> /dev/null && umount -l "$mount"
    done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$cache" "$root"

if [ ! -f "$tarball" ]; then
    echo "Making a minimal Debian 12 root (once; kept in $tarball)"
    debootstrap --variant=minbase bookworm "$work/new" > "$work/debootstrap.log" 2>&1 ||
        skip "debootstrap could not make a root: $(tail -n 1 "$work/debootstrap.log")"
    tar -C "$work/new" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
    rm -rf "$work/new"
fi
tar -C "$root" -xf "$tarball"

cp "$deb" "$root/tmp/"
package=$(basename "$deb")
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The host's own apt settings about release dates apply inside too.
cp /etc/apt/apt.conf.d/99artifact-registry "$root/etc/apt/apt.conf.d/" 2> /dev/null || true
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
inside() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

inside apt-get update -qq > "$work/apt.log" 2>&1 ||
    skip "the package registry cannot be reached: $(tail -n 1 "$work/apt.log")"
if ! inside env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "/tmp/$package" > "$work/install.log" 2>&1; then
    echo "apt could not install $package:"
    tail -n 20 "$work/install.log"
    exit 1
fi

missing=$(inside ldd /usr/bin/trenquil | grep "not found" || true)
if [ -n "$missing" ]; then
    echo "libraries missing on a clean root: $missing"
    exit 1
fi

# Started headless, it must still be running its window when stopped after five seconds.
mkdir -p -m 700 "$root/tmp/runtime"
set +e
inside env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/runtime LANG=C.UTF-8 \
    timeout 5 /usr/bin/trenquil > "$work/run.log" 2>&1
status=$?
set -e
if [ "$status" -ne 124 ]; then
    echo "trenquil ended with status $status on a clean root:"
    cat "$work/run.log"
    exit 1
fi
if grep -qE "error while loading|Could not load|Could not find" "$work/run.log"; then
    echo "trenquil started with problems on a clean root:"
    cat "$work/run.log"
    exit 1
fi
# The desktop's platform plugin is there: without a display it says so in Spanish.
set +e
output=$(inside env QT_QPA_PLATFORM=xcb DISPLAY=:97 /usr/bin/trenquil 2>&1)
status=$?
set -e
if [ "$status" -ne 1 ] || ! grep -q "No se puede abrir la pantalla «:97»" <<< "$output"; then
    echo "without a display on a clean root, status $status: $output"
    exit 1
fi
# A design turned into results and a plan from the command line, with no display at all.
cat > "$root/tmp/ejemplo.trenquil" << 'EOF_DESIGN'
{"formato": "Diseño de Trenquil", "version": 1, "programa": "Trenquil 1.0",
 "campos": {"MotorIntro": "0", "AreaIntro": "30", "AreaAla": "", "EnvergaduraAla": "",
            "CuerdaAla": "", "AreaEst": "", "EnvergaduraEst": "", "CuerdaEst": "",
            "ProfundidadEst": "", "AreaDer": "", "Timon": "", "Cola": "", "Morro": ""},
 "opciones": {"OpcionMotor": false, "OpcionArea": true, "OpcionAcrobatico": false,
              "OpcionNormal": true, "OpcionVelero": false, "MomentoCorto": false,
              "MomentoNormal": true, "MomentoLargo": false},
 "alargamiento": 8, "papel": null}
EOF_DESIGN
set +e
output=$(inside env LANG=C.UTF-8 /usr/bin/trenquil --calcular --pdf /tmp/plano.pdf \
    /tmp/ejemplo.trenquil 2>&1)
status=$?
set -e
if [ "$status" -ne 0 ] || [ ! -s "$root/tmp/plano.pdf" ]; then
    echo "trenquil --calcular --pdf on a clean root, status $status: $output"
    exit 1
fi
# Opened by xdg-open as a desktop without an environment of its own opens it: by its MIME type
# (xdg-utils asks the MIME database through the recommended mimetype), not as JSON. Started
# without a display, trenquil says so: it was trenquil that xdg-open started.
inside env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    xdg-utils libfile-mimeinfo-perl > "$work/xdg.log" 2>&1 ||
    skip "xdg-utils cannot be installed: $(tail -n 1 "$work/xdg.log")"
filetype=$(inside xdg-mime query filetype /tmp/ejemplo.trenquil)
set +e
output=$(inside env DISPLAY=:97 xdg-open /tmp/ejemplo.trenquil 2>&1)
set -e
if [ "$filetype" != application/x-trenquil ] || ! grep -q "No se puede abrir la pantalla" <<< "$output"; then
    echo "xdg-open on a clean root: type $filetype, $output"
    exit 1
fi
echo "clean root: $package installs, finds every library, starts, turns a design into a plan," \
    "and xdg-open opens a design with it"

# piuparts on a root of its own from the same tarball, compressed as it takes them.
command -v piuparts > /dev/null || skip "piuparts is not installed"
gzip -1 -c "$tarball" > "$work/base.tgz"
if ! piuparts --basetgz="$work/base.tgz" --distribution=bookworm --no-upgrade-test \
    --warn-on-debsums-errors "$deb" > "$work/piuparts.log" 2>&1; then
    echo "piuparts failed:"
    grep -E "^[0-9:]+ (FAIL|ERROR)|ERROR:|FAIL" "$work/piuparts.log" | head -n 20
    tail -n 20 "$work/piuparts.log"
    exit 1
fi
echo "piuparts: $(grep -E "PASS" "$work/piuparts.log" | tail -n 1)"
