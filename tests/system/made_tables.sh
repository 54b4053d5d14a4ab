#!/usr/bin/env bash
# The tables the program makes run as they are: the template's table (its
# quick sets), and a sweep that `varokin expand` makes of the example table
# with two varied columns, run with replicates on two workers and reported.
# Usage: tests/system/made_tables.sh PATH/TO/varokin
set -euo pipefail
varokin=$(realpath "$1")
params=$(realpath "$(dirname "$0")/../../examples/params.csv")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

"$varokin" template --table >/dev/null
# Sets 2 and 3 of the template take minutes (a grid of 1025 x 1025 cells,
# forty million individuals handled a hundred times); the others seconds.
"$varokin" run Varokin.csv --sets 1,4,5 --seed 2 --out template >/dev/null 2>template.err ||
  { echo "the template's table did not run:"; tail -n 3 template.err; exit 1; }

"$varokin" expand "$params" --vary Disp=0.5,1 --vary SpecRate=1e-4:1e-2:log:3 >sweep.csv 2>expand.err ||
  { echo "expand failed:"; cat expand.err; exit 1; }
[ "$(wc -l <sweep.csv)" = 19 ] || { echo "the sweep table has not 18 sets:"; head -3 sweep.csv; exit 1; }
# A build without the report's plotting libraries refuses --report.
report=(--report)
"$varokin" --version | grep -q "built without the report" && report=()
"$varokin" run sweep.csv --replicates 2 --jobs 2 "${report[@]}" --seed 5 --out sweep >sweep.out 2>sweep.err ||
  { echo "the sweep did not run:"; tail -n 3 sweep.err; exit 1; }
[ ${#report[@]} = 0 ] || [ -s sweep/report.html ] || { echo "the sweep wrote no report"; exit 1; }
grep -q "task 36 of 36 (set 18, replicate 2; sweep.csv row 18, label 'limited-dispersal Disp=1 SpecRate=1e-2')" \
  sweep.err || { echo "the sweep's last task is not named with its label"; tail -n 3 sweep.err; exit 1; }
echo "the template's table and an expanded sweep run as they are"
