#!/usr/bin/env bash
# Runs the example (scripts/example.sh: the example parameter table into
# examples/out/), then reads its tables with examples/analysis.R: its checks
# against vegan must pass, and it draws examples/out/analysis.pdf.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build r
bash scripts/example.sh >/dev/null
Rscript examples/analysis.R examples/out/tables examples/out/analysis.pdf
