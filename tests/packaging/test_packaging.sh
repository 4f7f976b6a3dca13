#!/usr/bin/env bash
# Installs the build into a temporary prefix and builds its Debian package; checks that every
# desktop file is there and valid and that the package declares the Qt runtime it needs.
# Usage: test_packaging.sh BUILD_DIRECTORY
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" > /dev/null
expected=(
    bin/trenquil
    share/applications/org.trenquil.Trenquil.desktop
    share/metainfo/org.trenquil.Trenquil.metainfo.xml
    share/icons/hicolor/16x16/apps/trenquil.png
    share/icons/hicolor/32x32/apps/trenquil.png
)
for file in "${expected[@]}"; do
    [ -f "$work/prefix/$file" ] || { echo "missing from the install: $file"; exit 1; }
done
desktop-file-validate "$work/prefix/share/applications/org.trenquil.Trenquil.desktop"
appstreamcli validate --no-net "$work/prefix/share/metainfo/org.trenquil.Trenquil.metainfo.xml"

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" > /dev/null)
package=$(ls "$work"/*.deb)
depends=$(dpkg-deb -f "$package" Depends)
for runtime in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-liberation; do
    grep -q "$runtime" <<< "$depends" || { echo "Depends lacks $runtime: $depends"; exit 1; }
done
contents=$(dpkg-deb -c "$package")
for file in "${expected[@]}"; do
    grep -q "./usr/$file" <<< "$contents" || { echo "missing from the package: $file"; exit 1; }
done
echo "1 passed, 0 failed"
