#!/usr/bin/env bash
# The statistical verification suite of the neutral dynamics
# (verification/): runs its cases with replicates through `varokin run`,
# compares them with the predictions of neutral theory and of the model's
# counting rules, and writes a report with figures.
# Usage: scripts/verify.sh [--quick] [--jobs N] [--reuse] [VAROKIN]
#   VAROKIN  the program to check (default: $VAROKIN, else build/varokin)
#   --quick  a subset (a few minutes on 2 cores) into build/verify-quick/;
#            the whole suite writes its report into verification/report/
#   --jobs N tasks at once (default: the cores this process may use, at most 8)
#   --reuse  keep the runs of an earlier call when nothing changed (redraws
#            the report only)
# Exit status 0 when every check passes, 1 when one fails.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=no reuse=no jobs="" program="${VAROKIN:-build/varokin}"
while [ $# -gt 0 ]; do
  case "$1" in
    --quick) quick=yes ;;
    --reuse) reuse=yes ;;
    --jobs) jobs="$2"; shift ;;
    -*) echo "verify.sh: unknown option '$1'" >&2; exit 2 ;;
    *) program="$1" ;;
  esac
  shift
done
if [ ! -x "$program" ]; then
  echo "verify.sh: no program at '$program' (build it: cmake -S . -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build -j4 --target varokin)" >&2
  exit 2
fi
if [ -z "$jobs" ]; then
  jobs=$(nproc)
  [ "$jobs" -gt 8 ] && jobs=8
fi

bash scripts/setup.sh r

echo "== The suite's predictions against independent computations"
Rscript verification/tests/test_theory.R
echo "== The figures of docs/model.md against the suite's formulas"
Rscript verification/tests/test_model_doc.R

args=(--varokin "$program" --jobs "$jobs")
if [ "$quick" = yes ]; then
  args+=(--quick --work build/verify-quick --report build/verify-quick/report)
else
  args+=(--work build/verify --report verification/report)
fi
[ "$reuse" = yes ] && args+=(--reuse)
echo "== The program against its predictions"
Rscript verification/verify.R "${args[@]}"
