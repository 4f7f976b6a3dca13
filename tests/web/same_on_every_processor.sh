#!/bin/sh
# The calculation of 3000 random designs gives the same bytes whether the C library may take
# its code for processors with fused multiply-adds or not: a design means the same on every
# machine. Arguments: the results program, the designs' generator.
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$2" 3000 > "$work/designs.txt"
"$1" < "$work/designs.txt" > "$work/any.txt"
GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA "$1" < "$work/designs.txt" > "$work/plain.txt"
test -s "$work/any.txt"
cmp "$work/any.txt" "$work/plain.txt"
