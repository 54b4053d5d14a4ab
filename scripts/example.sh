#!/usr/bin/env bash
# Builds the program and runs the example batch in examples/out/ with the
# scripted answers of examples/batch-answers.txt (its batch file name is
# relative to examples/out/) and a fixed seed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target varokin
mkdir -p examples/out
cd examples/out
../../build/varokin --seed 1 < ../batch-answers.txt
echo
echo "Result files in examples/out:"
ls
