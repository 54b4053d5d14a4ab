#!/usr/bin/env bash
# Runs the differential test of the two engines on many more random parameter
# sets than CI does: every run of the fast engine must give the reference
# engine's console output and result files byte for byte. Every tenth run has
# cells of 64 to 400 species; every hundredth has more than 1000 species in
# each cell and every hundredth another a grid of more than 500 x 500 cells.
# Usage: scripts/soak.sh [RUNS [FIRST_GENERATOR_SEED]]   (default 3000 runs from 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
runs="${1:-3000}"
first="${2:-1000}"
build="${BUILD_DIR:-build}"  # BUILD_DIR: another build directory of the same kind
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target varokin_tests
VAROKIN_SOAK_RUNS="$runs" VAROKIN_SOAK_SEED="$first" VAROKIN_SOAK_LARGE=1 \
  "./$build/varokin_tests" --gtest_filter='EngineDifferential.RandomSetsGiveTheSameFiles'
