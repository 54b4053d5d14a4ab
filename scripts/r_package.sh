#!/usr/bin/env bash
# The R package r/varokin against the program of a build: its help pages
# and NAMESPACE as its roxygen comments make them, its testthat suite (in
# the source tree, with the repository's example), then R CMD build (which
# builds the tutorial, the package's vignette) and R CMD check --no-manual
# of the built package (installed from it, its tests run once more there).
#
# Usage: scripts/r_package.sh [BUILD_DIR]           (default build)
#        scripts/r_package.sh --figure [BUILD_DIR]  remake docs/dispersal-species-area.png,
#                                                   the tutorial's main figure
set -euo pipefail
cd "$(dirname "$0")/.."

figure=no
if [ "${1:-}" = --figure ]; then
  figure=yes
  shift
fi
build_dir=${1:-build}
bash scripts/setup.sh rpkg

if [ ! -x "$build_dir/varokin" ]; then
  echo "r_package.sh: no program $build_dir/varokin (build it first: see the README)" >&2
  exit 2
fi
export VAROKIN="$PWD/$build_dir/varokin"
export VAROKIN_REPOSITORY="$PWD"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ "$figure" = yes ]; then
  (cd "$work" && Rscript -e 'pkgload::load_all(file.path(Sys.getenv("VAROKIN_REPOSITORY"), "r/varokin"), quiet = TRUE)' \
    -e 'knitr::opts_chunk$set(fig.path = "figure/")' \
    -e 'knitr::knit(file.path(Sys.getenv("VAROKIN_REPOSITORY"), "r/varokin/vignettes/dispersal-species-area.Rmd"), "tutorial.md", quiet = TRUE)' >/dev/null)
  cp "$work/figure/slope-figure-1.png" docs/dispersal-species-area.png
  echo docs/dispersal-species-area.png
  exit 0
fi

echo "-- help pages and NAMESPACE as the roxygen comments make them"
cp -r r/varokin "$work/roxygen"
Rscript -e 'roxygen2::roxygenise(commandArgs(TRUE)[1])' "$work/roxygen" >/dev/null 2>&1
if ! diff -r r/varokin/man "$work/roxygen/man" || ! diff r/varokin/NAMESPACE "$work/roxygen/NAMESPACE"; then
  echo "r_package.sh: man/ or NAMESPACE differ from the roxygen comments: run roxygen2::roxygenise(\"r/varokin\")" >&2
  exit 1
fi

echo "-- testthat suite"
Rscript -e '
  results <- as.data.frame(testthat::test_local("r/varokin", reporter = "summary", stop_on_failure = FALSE))
  failed <- sum(results$failed) + sum(results$error)
  cat(sprintf("R package tests: %d passed, %d failed, %d skipped\n",
              sum(results$passed), failed, sum(results$skipped)))
  quit(status = if (failed > 0) 1 else 0)'

echo "-- R CMD build (the tutorial) and R CMD check --no-manual"
(cd "$work" && R CMD build --no-manual "$VAROKIN_REPOSITORY/r/varokin" >build.log 2>&1) || { cat "$work/build.log"; exit 1; }
tarball=$(ls "$work"/varokin_*.tar.gz)
(cd "$work" && _R_CHECK_FORCE_SUGGESTS_=false R CMD check --no-manual "$tarball" >check.log 2>&1) || {
  cat "$work/check.log"; exit 1; }
grep -E "^Status:" "$work/check.log"
if grep -qE "^Status: .*(WARNING|ERROR)" "$work/check.log"; then
  cat "$work/check.log"
  exit 1
fi
