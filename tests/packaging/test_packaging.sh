#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds its Debian package; checks that every
# desktop file is there and valid and that the package declares the Qt runtime it needs.
# Usage: test_packaging.sh BUILD_DIRECTORY
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/root/usr" > /dev/null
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
    share/doc/trenquil/README.md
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

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" > /dev/null)
package=$(ls "$work"/*.deb)
# Every library the program loads must come from a package that Depends names, or apt
# autoremove could take it away; found from the binary, not from a list.
depends=$(dpkg-deb -f "$package" Depends)
mkdir "$work/unpacked"
dpkg-deb -x "$package" "$work/unpacked"
binary="$work/unpacked/usr/bin/trenquil"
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
contents=$(dpkg-deb -c "$package")
for file in "${expected[@]}"; do
    grep -q "./usr/$file" <<< "$contents" || { echo "missing from the package: $file"; exit 1; }
done
# What a distribution asks of a package. Built here without DEBEMAIL, the maintainer is the
# local user at this host, which lintian rightly calls no address for the public: the project
# has none yet, so those tags alone are let through then.
suppress=()
if [ -z "${DEBEMAIL:-}" ]; then
    suppress=(--suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog,root-in-contact)
fi
lintian -EvIL +pedantic --fail-on error,warning "${suppress[@]}" "$package"
echo "1 passed, 0 failed"
