#!/usr/bin/env bash
# Installs the Debian packages that building and testing varokin need and
# that this machine lacks; does nothing when everything is there.
# Usage: scripts/setup.sh [build|test|fuzz|tidy|r|rpkg|report|web|slurm]...   (default: build test)
#   build  the program: cmake, g++, make, CLI11, nlohmann-json, libcsv,
#          libssl (checksums), help2man (the man page)
#   test   the tests and benchmarks: GoogleTest, Google Benchmark
#   fuzz   the fuzz targets and the sanitizer build: clang with its
#          libFuzzer runtime
#   tidy   the source checks: clang-tidy 14 and clang-format 14
#   r      the R example of the tables: R and vegan
#   rpkg   the R package of r/varokin, its tests, help pages and tutorial:
#          R, jsonlite, processx, vegan, testthat, withr, roxygen2, knitr,
#          rmarkdown and pandoc
#   report the plotting libraries the program carries for its report: node
#          and npm, then the pinned packages of web/package-lock.json into
#          web/node_modules (npm ci, no install scripts run)
#   web    the browser report and its test: report, and Chromium for the
#          report's browser test
#   slurm  the Slurm system test: slurm-wlm and munge (a one-node cluster)
set -euo pipefail

needs=("$@")
[ ${#needs[@]} -eq 0 ] && needs=(build test)

missing=()
web=no
for need in "${needs[@]}"; do
  case "$need" in
    build)
      command -v cmake >/dev/null 2>&1 || missing+=(cmake)
      command -v g++ >/dev/null 2>&1 || missing+=(g++)
      command -v make >/dev/null 2>&1 || missing+=(make)
      [ -f /usr/include/CLI/CLI.hpp ] || missing+=(libcli11-dev)
      [ -f /usr/include/nlohmann/json.hpp ] || missing+=(nlohmann-json3-dev)
      [ -f /usr/include/csv.h ] || missing+=(libcsv-dev)
      [ -f /usr/include/openssl/evp.h ] || missing+=(libssl-dev)
      command -v help2man >/dev/null 2>&1 || missing+=(help2man)
      ;;
    test)
      [ -f /usr/include/gtest/gtest.h ] || missing+=(libgtest-dev)
      [ -f /usr/include/gmock/gmock.h ] || missing+=(libgmock-dev)
      [ -f /usr/include/benchmark/benchmark.h ] || missing+=(libbenchmark-dev)
      ;;
    fuzz)
      command -v clang++ >/dev/null 2>&1 || missing+=(clang)
      ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 || missing+=(libclang-rt-14-dev)
      ;;
    tidy)
      command -v clang-tidy-14 >/dev/null 2>&1 || missing+=(clang-tidy-14)
      command -v clang-format-14 >/dev/null 2>&1 || missing+=(clang-format-14)
      ;;
    r)
      command -v Rscript >/dev/null 2>&1 || missing+=(r-base-core)
      [ -d /usr/lib/R/site-library/vegan ] || missing+=(r-cran-vegan)
      ;;
    rpkg)
      command -v Rscript >/dev/null 2>&1 || missing+=(r-base-core)
      command -v pandoc >/dev/null 2>&1 || missing+=(pandoc)
      for package in jsonlite processx vegan testthat withr roxygen2 knitr rmarkdown; do
        [ -d "/usr/lib/R/site-library/$package" ] || missing+=("r-cran-$package")
      done
      ;;
    slurm)
      command -v slurmctld >/dev/null 2>&1 || missing+=(slurm-wlm)
      command -v munged >/dev/null 2>&1 || missing+=(munge)
      ;;
    report | web)
      command -v node >/dev/null 2>&1 || missing+=(nodejs)
      command -v npm >/dev/null 2>&1 || missing+=(npm)
      [ "$need" = web ] && ! command -v chromium >/dev/null 2>&1 && missing+=(chromium)
      web=yes
      ;;
    *)
      echo "setup.sh: unknown need '$need' (build, test, fuzz, tidy, r, rpkg, report, web or slurm)" >&2
      exit 2
      ;;
  esac
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The npm packages exactly as the lock file pins them; again only when the
# lock changed since the last install. --ignore-scripts: no install script
# of a downloaded package runs.
if [ "$web" = yes ]; then
  web_dir="$(dirname "$0")/../web"
  if ! cmp -s "$web_dir/package-lock.json" "$web_dir/node_modules/.installed-lock.json"; then
    echo "Installing the npm packages of web/package-lock.json"
    (cd "$web_dir" && npm ci --ignore-scripts --no-audit --no-fund && cp package-lock.json node_modules/.installed-lock.json)
  fi
fi
