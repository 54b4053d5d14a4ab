#!/usr/bin/env bash
# Builds the program and runs the example parameter table
# (examples/params.csv: the sets of the example batch examples/batch.txt with
# a label each, the third with a dispersal kernel of its own width, DispSD)
# with a fixed seed; the result files go to examples/out/, replacing those of
# the run before (--force).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target varokin
build/varokin run examples/params.csv --out examples/out --seed 1 --force
