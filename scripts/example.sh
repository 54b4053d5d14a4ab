#!/usr/bin/env bash
# Builds the program and runs the example parameter table
# (examples/params.csv: the sets of the example batch examples/batch.txt with
# a label each, the third with a dispersal kernel of its own width, DispSD)
# with a fixed seed; the result files go to examples/out/, replacing those of
# the run before (--force). A build/ that is there already (say, the one
# scripts/test.sh made) is used as it is configured, and only what changed
# since is compiled. JOBS: compilers at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"${JOBS:-$(nproc)}" --target varokin
build/varokin run examples/params.csv --out examples/out --seed 1 --force
