#!/usr/bin/env bash
# The example run's report in a real browser: runs the example with --report
# into a temporary folder, then drives headless Chromium over the page
# (tests/system/report_browser.cjs). Also checks `varokin report` on a
# tables folder that is missing or malformed.
# Usage: tests/system/report_browser.sh VAROKIN SOURCE_DIR [SCREENSHOT.png]
set -euo pipefail
varokin=$1
source_dir=$2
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

VAROKIN_WEB="$source_dir/web" node "$source_dir/tests/system/report_browser.cjs" "$work/run/report.html" \
  "$work/run/tables" ${screenshot:+"$screenshot"}
