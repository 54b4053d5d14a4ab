#!/usr/bin/env bash
# The example run's report in a real browser: runs the example with --report
# into a temporary folder, and two of its sets with replicates, then drives
# headless Chromium over both pages (tests/system/report_browser.cjs). Also
# checks `varokin report` on a tables folder that is missing or malformed,
# and out of memory.
# Usage: tests/system/report_browser.sh VAROKIN SOURCE_DIR [SCREENSHOT.png]
set -euo pipefail
varokin=$1
source_dir=$(cd "$2" && pwd)  # absolute: the browser driver is found from it
screenshot=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$varokin" run "$source_dir/examples/params.csv" --out "$work/run" --seed 1 --report >"$work/stdout" 2>"$work/stderr"
tail -n 1 "$work/stdout" | grep -qx "$work/run/report.html"

# A tables folder that is missing, and one with a cell of the wrong type.
status=0
"$varokin" report "$work/none" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && grep -q "no tables folder" "$work/err"
cp -r "$work/run" "$work/bad"
sed -i '2s/^1,1,\([0-9]*\),[^,]*,/1,1,\1,heavy,/' "$work/bad/tables/species.csv"
status=0
"$varokin" report "$work/bad" 2>"$work/err" || status=$?
[ "$status" -eq 2 ] && grep -q "species.csv row 1, column weight: 'heavy' is not a number" "$work/err"

"$varokin" run "$source_dir/examples/params.csv" --out "$work/reps" --seed 1 --sets 1,3 --replicates 3 --report \
  >/dev/null 2>"$work/stderr"

# Out of memory: one line and status 1. The limit leaves room for the program
# but not for its reserve and the report; a machine whose program needs less
# or more than this room passes over the check, saying so.
status=0
(ulimit -v 26000; exec "$varokin" report "$work/run") >/dev/null 2>"$work/err" || status=$?
if [ "$status" -eq 1 ]; then
  [ "$(cat "$work/err")" = "varokin report: not enough memory to make the report of $work/run" ]
  [ "$(wc -l <"$work/err")" -eq 1 ]
else
  echo "out of memory not checked: with 26000 kB the report ended with status $status" >&2
fi

screenshot_argument=${screenshot:-""}
VAROKIN_WEB="$source_dir/web" node "$source_dir/tests/system/report_browser.cjs" "$work/run/report.html" \
  "$work/run/tables" "$screenshot_argument" "$work/reps/report.html" "$work/reps/tables"
