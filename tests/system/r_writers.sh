#!/usr/bin/env bash
# Parameter tables as R writes them: write.csv, write.csv2 and
# write.table(sep = "\t") of the example table's data frame (each with
# row.names = FALSE) run to byte-identical result files and tables. Files R
# writes that are no table to run each end with exit status 2 and one line
# saying what the file is: UTF-16 text, a header without a set, and a table
# after an empty first line. Skipped (77) without Rscript.
# Usage: tests/system/r_writers.sh PATH/TO/varokin
set -euo pipefail
varokin=$(realpath "$1")
params=$(realpath "$(dirname "$0")/../../examples/params.csv")
command -v Rscript >/dev/null 2>&1 || { echo "no Rscript: skipped (bash scripts/setup.sh r installs it)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

mkdir csv csv2 tab utf16 header
Rscript --vanilla - "$params" <<'R'
x <- read.csv(commandArgs(trailingOnly = TRUE)[1], stringsAsFactors = FALSE)
write.csv(x, "csv/params.csv", row.names = FALSE)
write.csv2(x, "csv2/params.csv", row.names = FALSE)
write.table(x, "tab/params.csv", sep = "\t", row.names = FALSE)
write.csv(x, "utf16/params.csv", row.names = FALSE, fileEncoding = "UTF-16")
write.csv(x[0, ], "header/params.csv", row.names = FALSE)
R
mkdir blank
{ echo; cat csv/params.csv; } >blank/params.csv

# Each run in the folder of its table, so that every result file names it alike.
for writer in csv csv2 tab; do
  (cd "$writer" && "$varokin" run params.csv --seed 3 --out ../out-$writer >/dev/null 2>run.err) ||
    { echo "the table of R's $writer writer did not run:"; cat "$writer/run.err"; exit 1; }
done
# The journal and datapackage.json name the parameter file by its checksum,
# which differs: the journal is left out, and of datapackage.json that line.
without_checksum() { grep -v '"parameter_file": "sha256:' "$1"; }
for writer in csv2 tab; do
  diff -r -x varokin-journal.json -x datapackage.json out-csv "out-$writer" >/dev/null ||
    { echo "the results of R's $writer writer differ from write.csv's"; diff -r -x varokin-journal.json -x datapackage.json out-csv "out-$writer" | head -20; exit 1; }
  diff <(without_checksum out-csv/tables/datapackage.json) <(without_checksum "out-$writer/tables/datapackage.json") ||
    { echo "datapackage.json of R's $writer writer differs from write.csv's beyond the parameter file's checksum"; exit 1; }
done
[ "$(ls out-csv | wc -l)" -ge 6 ] || { echo "too few result files"; exit 1; }

expect_refused() {  # FOLDER WORDS: exit 2 and one line on standard error holding WORDS
  local status=0
  (cd "$1" && "$varokin" run params.csv --seed 3 --out out >/dev/null 2>run.err) || status=$?
  [ "$status" = 2 ] || { echo "$1: exit status $status, not 2"; cat "$1/run.err"; exit 1; }
  [ "$(wc -l <"$1/run.err")" = 1 ] || { echo "$1: not one line:"; cat "$1/run.err"; exit 1; }
  grep -qF "$2" "$1/run.err" || { echo "$1: the line does not say '$2':"; cat "$1/run.err"; exit 1; }
  [ ! -e "$1/out" ] || [ -z "$(ls -A "$1/out")" ] || { echo "$1: a refused run left files"; exit 1; }
}
expect_refused utf16 "params.csv is UTF-16 text, which varokin does not read: save it as UTF-8"
expect_refused header "params.csv: the table has a header row but no parameter set"
expect_refused blank "params.csv: line 1 is empty, but a parameter table's header row of column names must be its first line"
echo "R's three writers give the same results; the files that are no table to run are refused"
