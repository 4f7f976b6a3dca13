#!/usr/bin/env bash
# Measures Trenquil against the toolkit's floor under Xvfb, run for run in turn (A B A B),
# after a warm-up: exec -> window mapped, -> first frame painted, peak memory, DIBUJAR ->
# sketch painted; then CALCULAR -> fields written, in process. Prints median and min-max.
# Usage: bench/run.sh [RUNS]   (10 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
# The build set, and what the benchmark alone needs.
scripts/setup
# shellcheck source=scripts/lib.sh
. scripts/lib.sh
install_missing libbenchmark-dev xvfb xauth libx11-dev libxdamage-dev libxtst-dev pdfposter \
    poppler-utils

cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTRENQUIL_BENCHMARKS=ON \
    > /dev/null
cmake --build build/bench -j "$(nproc)" \
    --target trenquil trenquil_floor window_watcher bench_window bench_calc bench_outputs > /dev/null

start_xvfb -screen 0 1024x768x24 -dpi 96
trap 'kill $xvfb_pid 2> /dev/null || true' EXIT

watch=build/bench/bench/window_watcher
# The worked example typed in, CALCULAR pressed, then DIBUJAR timed (screen pixels at 96 dpi).
example=(--do click:154:232 --do key:End --do key:BackSpace --do type:30 --do click:234:278
         --do key:Down --do key:Down --do key:Down --do key:Down --do key:Down
         --do click:346:244 --do click:442:244 --do click:226:332 --click 410 332)
trenquil() { LC_ALL=C.UTF-8 "$watch" "${example[@]}" -- build/bench/app/trenquil 2> /dev/null; }
floor() { LC_ALL=C.UTF-8 "$watch" -- build/bench/bench/trenquil_floor 2> /dev/null; }

trenquil > /dev/null
floor > /dev/null
results=$(mktemp)
for _ in $(seq "$runs"); do
    echo "A $(trenquil)" >> "$results"
    echo "B $(floor)" >> "$results"
done

stats() { # column of program: median min max
    awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | sort -n |
        awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
                                  printf "%.1f %.1f %.1f", m, v[1], v[NR] }'
}
row() { # name column unit
    read -r am amin amax <<< "$(stats A "$2")"
    read -r bm bmin bmax <<< "$(stats B "$2")"
    printf "%-28s %9s %-17s %9s %-17s %6.2f\n" "$1" "$am" "($amin–$amax)" "$bm" "($bmin–$bmax)" \
        "$(awk -v a="$am" -v b="$bm" 'BEGIN { print a / b }')"
}
echo "Runs: $runs each, alternating; medians with (min–max)."
printf "%-28s %27s %27s %6s\n" "" "Trenquil" "floor" "ratio"
row "exec -> window mapped (ms)" 2
row "exec -> first frame (ms)" 3
row "peak resident (KiB)" 4
read -r dm dmin dmax <<< "$(stats A 5)"
printf "%-28s %9s %-17s\n" "DIBUJAR -> sketch drawn (ms)" "$dm" "($dmin–$dmax)"
# Each repetition reported, so that the summary can give the median with min–max.
for bench in bench_window bench_outputs "bench_calc --benchmark_filter=Calculate"; do
    # shellcheck disable=SC2086
    build/bench/bench/$bench --benchmark_repetitions="$runs" --benchmark_format=json \
        > "$results.json" 2> /dev/null
    bench/summarize.py "$results.json"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
milliseconds() { # of one run of the command
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000000))
}
pages() { pdfinfo "$1" | awk '/^Pages/ { print $2 }'; }
work=$(mktemp -d)

# The 4 m wing's 1:1 plan against pdfposter tiling the same drawing (every part's lines, on one
# page) on A4: each a whole run, per page, as a ratio.
build/bench/bench/bench_outputs --poster-source 4 "$work/source.pdf"
plan_ms=$(for _ in $(seq "$runs"); do
    milliseconds build/bench/bench/bench_outputs --plan 4 "$work/plan.pdf"; done | median)
poster_ms=$(for _ in $(seq "$runs"); do
    milliseconds pdfposter -mA4 -s1 "$work/source.pdf" "$work/poster.pdf"; done | median)
plan_pages=$(pages "$work/plan.pdf")
poster_pages=$(pages "$work/poster.pdf")
awk -v a="$plan_ms" -v ap="$plan_pages" -v b="$poster_ms" -v bp="$poster_pages" 'BEGIN {
    printf "4 m wing on A4, medians: 1:1 plan %d ms for %d pages (%.2f ms a page), pdfposter %d ms for %d pages (%.2f ms a page); ratio a page %.2f\n",
        a, ap, a / ap, b, bp, b / bp, (a / ap) / (b / bp) }'

# The 16 m wing's 1:1 plan against copying its bytes to disk with dd and a sync: median of five.
build/bench/bench/bench_outputs --plan 16 "$work/plan16.pdf"
plan16_ms=$(for _ in 1 2 3 4 5; do
    milliseconds build/bench/bench/bench_outputs --plan 16 "$work/plan16.pdf"; done | median)
dd_ms=$(for _ in 1 2 3 4 5; do
    milliseconds dd if="$work/plan16.pdf" of="$work/copy.pdf" bs=64K conv=fsync; done | median)
awk -v a="$plan16_ms" -v b="$dd_ms" -v n="$(stat -c %s "$work/plan16.pdf")" 'BEGIN {
    printf "16 m wing on A4, medians of five: 1:1 plan %d ms, dd + fsync of its %d bytes %d ms; ratio %.1f (at most 25 wanted)\n",
        a, n, b, b > 0 ? a / b : 0 }'

# The 16 m glider's DXF against copying its bytes with cp and a sync: median of five.
build/bench/bench/bench_outputs --glider-dxf "$work/glider.dxf"
dxf_ms=$(for _ in 1 2 3 4 5; do
    milliseconds build/bench/bench/bench_outputs --glider-dxf "$work/glider.dxf"; done | median)
copy_ms=$(for _ in 1 2 3 4 5; do
    milliseconds sh -c 'cp "$1" "$2" && sync "$2"' sh "$work/glider.dxf" "$work/copy.dxf"; done |
    median)
awk -v a="$dxf_ms" -v b="$copy_ms" -v n="$(stat -c %s "$work/glider.dxf")" 'BEGIN {
    printf "16 m glider DXF, medians of five: %d ms, cp + sync of its %d bytes %d ms; ratio %.1f\n",
        a, n, b, b > 0 ? a / b : 0 }'

# Each range design's kit against its 1:1 plan on the command line: medians of wall and CPU
# time. The nester runs on one thread, so the kit's wall is its CPU (at most 1.5 times wanted),
# and the worked example's kit takes at most 3 times its plan's wall.
echo "Kit (--corte) and 1:1 plan (--real), medians of $runs runs each:"
for design in park worked glider engine wing4 glider16; do
    build/bench/bench/bench_outputs --design "$design" "$work/$design.trenquil"
    bench/kit_times.py "$runs" build/bench/app/trenquil "$work/$design.trenquil"
done
rm -rf "$work"
