#!/usr/bin/env bash
# A leak of ours fails its test, named with its function; a leak inside the font library, which
# the suppressions name, does not, and is counted there. Both run as every sanitized test runs:
# the suppressions built into the program, any LSAN_OPTIONS of the caller's on top.
# Usage: test_leaks.sh LEAK_ON_PURPOSE
set -uo pipefail
program=$1
failures=0

output=$("$program" ours 2>&1)
status=$?
if [ "$status" -eq 0 ] || ! grep -q "Direct leak of 192 byte" <<< "$output" ||
    ! grep -q "LeakOfOurs" <<< "$output"; then
    echo "a leak of ours was not reported (status $status):"
    echo "$output"
    failures=$((failures + 1))
fi

output=$("$program" library 2>&1)
status=$?
if [ "$status" -ne 0 ] || grep -q "detected memory leaks" <<< "$output" ||
    ! grep -qE "^ +[1-9][0-9]* +[0-9]+ libfontconfig" <<< "$output"; then
    echo "a leak inside the font library was not suppressed by name (status $status):"
    echo "$output"
    failures=$((failures + 1))
fi

echo "$((2 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
