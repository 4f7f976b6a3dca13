#!/usr/bin/env bash
# The page against the desktop: transfer size, load to first CALCULAR, one CALCULAR, and
# `trenquil --calcular` of the same design, in one run. Usage: bench/web.sh [RUNS] (10)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web > /dev/null
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DTRENQUIL_BENCHMARKS=ON \
    > /dev/null
cmake --build build/bench -j "$(nproc)" --target trenquil > /dev/null
# shellcheck source=scripts/lib.sh
. scripts/lib.sh
command -v npm > /dev/null || install_missing npm
(cd tests/web/browser && npm ci --no-audit --no-fund --silent)
node bench/web.mjs build/web build/bench/app/trenquil "${1:-10}"
