#!/usr/bin/env bash
# Builds the whole program (with the report's plotting libraries and the man
# page, so that `cmake --install build` works after it) and runs the example
# parameter table (examples/params.csv: the sets of the example batch
# examples/batch.txt with a label each, the third with a dispersal kernel of
# its own width, DispSD) with a fixed seed; the result files go to
# examples/out/, replacing those of the run before (--force). A build/ that
# is there already (say, the one scripts/test.sh made) keeps its options; it
# is configured again only to find what setup installed, and only what
# changed since is compiled. JOBS: compilers at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build report
if [ -f build/CMakeCache.txt ]; then
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=(varokin)
grep -q '^VAROKIN_MAN_PAGE:BOOL=ON' build/CMakeCache.txt && targets+=(varokin_man_page)
cmake --build build -j"${JOBS:-$(nproc)}" --target "${targets[@]}"
build/varokin run examples/params.csv --out examples/out --seed 1 --force
