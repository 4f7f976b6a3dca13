#!/usr/bin/env bash
# Checks the Debian package that scripts/package built: every file there, the desktop files
# valid, the design files known to the desktop, the libraries and runtime declared, what the
# README says of the package true, and lintian as a distribution runs it.
# Usage: test_packaging.sh PACKAGE.deb
set -euo pipefail
package=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/root"
dpkg-deb -x "$package" "$work/root"
expected=(
    bin/trenquil
    share/applications/org.trenquil.Trenquil.desktop
    share/metainfo/org.trenquil.Trenquil.metainfo.xml
    share/icons/hicolor/16x16/apps/trenquil.png
    share/icons/hicolor/32x32/apps/trenquil.png
    share/icons/hicolor/48x48/apps/trenquil.png
    share/icons/hicolor/64x64/apps/trenquil.png
    share/icons/hicolor/128x128/apps/trenquil.png
    share/icons/hicolor/256x256/apps/trenquil.png
    share/icons/hicolor/scalable/apps/trenquil.svg
    share/mime/packages/trenquil.xml
    share/icons/hicolor/scalable/mimetypes/application-x-trenquil.svg
    share/doc/trenquil/copyright
    share/doc/trenquil/changelog.gz
    share/doc/trenquil/LEEME.md
    share/man/man1/trenquil.1.gz
    share/man/es/man1/trenquil.1.gz
)
for file in "${expected[@]}"; do
    [ -f "$work/root/usr/$file" ] || { echo "missing from the install: $file"; exit 1; }
done
desktop-file-validate "$work/root/usr/share/applications/org.trenquil.Trenquil.desktop"
# The desktop knows the design files: their type from the glob, and the entry that opens them.
update-mime-database "$work/root/usr/share/mime"
update-desktop-database "$work/root/usr/share/applications"
# (An empty file is plain text whatever its name.)
echo '{"formato": "Diseño de Trenquil"}' > "$work/ala.trenquil"
type=$(XDG_DATA_DIRS="$work/root/usr/share:/usr/share" XDG_DATA_HOME="$work/none" \
    gio info -a standard::content-type "$work/ala.trenquil" 2> /dev/null |
    awk '/standard::content-type/ { print $2 }') || true
[ "$type" = application/x-trenquil ] || { echo "a .trenquil file is of type '$type'"; exit 1; }
# Its content wins over JSON's name: a design sent as .json is still a design.
cp "$work/ala.trenquil" "$work/ala.json"
type=$(XDG_DATA_DIRS="$work/root/usr/share:/usr/share" XDG_DATA_HOME="$work/none" \
    gio info -a standard::content-type "$work/ala.json" 2> /dev/null |
    awk '/standard::content-type/ { print $2 }') || true
[ "$type" = application/x-trenquil ] || { echo "a design named .json is of type '$type'"; exit 1; }
default=$(XDG_DATA_DIRS="$work/root/usr/share" XDG_DATA_HOME="$work/none" \
    XDG_CONFIG_HOME="$work/none" XDG_CURRENT_DESKTOP=X-Generic \
    xdg-mime query default application/x-trenquil)
[ "$default" = org.trenquil.Trenquil.desktop ] ||
    { echo "xdg-mime opens application/x-trenquil with '$default'"; exit 1; }
appstreamcli validate --pedantic --no-net \
    "$work/root/usr/share/metainfo/org.trenquil.Trenquil.metainfo.xml"
# What a software centre's catalogue is made from: it drops a program whose icon it cannot find.
if ! appstreamcli compose --no-net --origin=trenquil --result-root="$work/compose" \
    "$work/root" > "$work/compose.log" 2>&1; then
    cat "$work/compose.log"
    exit 1
fi
if grep -qiE "error|icon-not-found" "$work/compose.log"; then
    cat "$work/compose.log"
    exit 1
fi

# Every library the program loads must come from a package that Depends names, or apt
# autoremove could take it away; found from the binary, not from a list.
depends=$(dpkg-deb -f "$package" Depends)
binary="$work/root/usr/bin/trenquil"
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<< "$depends")
needed=$(objdump -p "$binary" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || { echo "no NEEDED entries in $binary"; exit 1; }
for library in $needed; do
    path=$(ldd "$binary" | awk -v lib="$library" '$1 == lib { print $3 }')
    [ -n "$path" ] || { echo "$library is not found on this machine"; exit 1; }
    owner=$(dpkg -S "$(readlink -f "$path")" 2> /dev/null || dpkg -S "$path" 2> /dev/null) || {
        echo "no package provides $path"
        exit 1
    }
    owner=${owner%%:*}
    grep -qxF "$owner" <<< "$names" ||
        { echo "Depends lacks $owner (for $library): $depends"; exit 1; }
done
for runtime in qt6-qpa-plugins fonts-liberation; do
    grep -q "$runtime" <<< "$depends" || { echo "Depends lacks $runtime: $depends"; exit 1; }
done
grep -q "qt6-translations-l10n" <<< "$(dpkg-deb -f "$package" Recommends)" ||
    { echo "Recommends lacks qt6-translations-l10n"; exit 1; }
# What the README says of the package: the DXF library is the shared one its package ships,
# and the manual pages point to the README it installs.
grep -q "libdxflib.so" <<< "$(objdump -p "$binary")" || { echo "libdxflib is not linked shared"; exit 1; }
grep -q "libdxflib3" <<< "$depends" || { echo "Depends lacks libdxflib3: $depends"; exit 1; }
grep -q "shared library, .libdxflib3." "$(dirname "$0")/../../README.md" ||
    { echo "the README does not say that libdxflib is shared"; exit 1; }
zcat "$work/root/usr/share/man/man1/trenquil.1.gz" | grep -q "/usr/share/doc/trenquil/LEEME.md" ||
    { echo "the manual page does not point to the installed guide"; exit 1; }
# The guide stands on its own: the rules a user reads, nothing of the build or a picture that
# is not shipped.
guide="$work/root/usr/share/doc/trenquil/LEEME.md"
grep -q "### Vuelo: reglas y cifras" "$guide" && grep -q "### El fichero de diseño" "$guide" ||
    { echo "the guide lacks the rules"; exit 1; }
if grep -qE "docs/screenshots|scripts/|## Commands|## Notes for developers" "$guide"; then
    echo "the guide points to what is not installed: $(grep -nE "docs/screenshots|scripts/|## Commands" "$guide" | head -3)"
    exit 1
fi
# What a distribution asks of a package. Built without DEBEMAIL, the maintainer is the local
# user at this host, which lintian rightly calls no address for the public: the project has
# none of its own, so those three tags alone are let through then, and only then.
suppress=()
if [ -z "${DEBEMAIL:-}" ]; then
    suppress=(--suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog,root-in-contact)
fi
lintian -EvIL +pedantic --fail-on error,warning "${suppress[@]}" "$package"
echo "1 passed, 0 failed"
