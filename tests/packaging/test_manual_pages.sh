#!/usr/bin/env bash
# The manual pages as a reader meets them: man and groff say nothing about them, in a locale
# without UTF-8 as in one with it; in the one the accents show, in the other the terminal gets
# their ASCII forms, and the menus' ellipses are three points in both.
# Usage: test_manual_pages.sh PAGE...
set -euo pipefail
status=0
fail() { echo "$1"; status=1; }
for page in "$@"; do
    LC_ALL=C grep -q '[^[:print:][:space:]]' "$page" && fail "$page: not ASCII"
    for locale in C C.UTF-8; do
        warnings=$(LC_ALL=$locale MANWIDTH=80 man -l "$page" 2>&1 > /dev/null)
        [ -z "$warnings" ] || fail "$page, man in $locale: $warnings"
    done
    # As man runs groff for a terminal, with the ASCII forms of what it cannot show.
    for device in utf8 ascii; do
        warnings=$(LC_ALL=C groff -mtty-char -man -T"$device" -ww -z "$page" 2>&1 || true)
        [ -z "$warnings" ] || fail "$page, groff -T$device: $warnings"
    done
    utf8=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$page" 2> /dev/null)
    plain=$(LC_ALL=C MANWIDTH=200 man -l "$page" 2> /dev/null)
    grep -qF "Construcción..." <<< "$utf8" || fail "$page: no «Construcción...» in UTF-8"
    grep -qF "Construccion..." <<< "$plain" || fail "$page: no «Construccion...» in C"
done
exit "$status"
