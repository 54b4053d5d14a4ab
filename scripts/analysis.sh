#!/usr/bin/env bash
# Runs the example (scripts/example.sh: the example parameter table into
# examples/out/), then reads its tables with examples/analysis.R: its checks
# against vegan must pass, and it draws examples/out/analysis.pdf. Then the
# same with three replicates of every set (examples/out-replicates/).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build r
bash scripts/example.sh >/dev/null
Rscript examples/analysis.R examples/out/tables examples/out/analysis.pdf
build/varokin run examples/params.csv --out examples/out-replicates --seed 1 --replicates 3 --force >/dev/null 2>&1
Rscript examples/analysis.R examples/out-replicates/tables examples/out-replicates/analysis.pdf
