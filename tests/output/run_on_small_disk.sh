#!/usr/bin/env bash
# Runs a test with TRENQUIL_SMALL_DISK set to a 2 MiB tmpfs of its own, mounted in a user and
# mount namespace, so that no root is needed. Where that cannot be done, says why and reports
# the test as skipped (status 77).
set -u
test=$1
if ! command -v unshare > /dev/null; then
    echo "skipped: unshare (util-linux) is not installed"
    exit 77
fi
if ! unshare -rm true 2> /dev/null; then
    echo "skipped: user namespaces are not available here"
    exit 77
fi
disk=$(mktemp -d)
trap 'rmdir "$disk"' EXIT
unshare -rm sh -c 'mount -t tmpfs -o size=2m tmpfs "$1" && TRENQUIL_SMALL_DISK="$1" exec "$2"' \
    sh "$disk" "$test"
