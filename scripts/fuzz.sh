#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for SECONDS seconds (default
# 60) on a copy of its seed corpus, with its dictionary when there is one.
# Fails when any target finds a crash, a leak, a timeout or an
# out-of-memory; the input that did it is kept in build-fuzz/findings/ and
# the target's log in build-fuzz/logs/.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=()
for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done

CXX=clang++ cmake -S . -B build-fuzz -DVAROKIN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build build-fuzz -j2 --target "${targets[@]}" >build-fuzz/build.log 2>&1; then
  cat build-fuzz/build.log
  echo "Building the fuzz targets failed"
  exit 1
fi

mkdir -p build-fuzz/findings build-fuzz/logs
# Each target works in a scratch directory of its own, which it cannot
# remove when libFuzzer ends the process: they all go under one temporary
# directory that the script removes.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
failed=()
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  corpus="build-fuzz/corpus/$name"
  log="build-fuzz/logs/$name.log"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=4096
           -artifact_prefix="$PWD/build-fuzz/findings/$name-")
  [ -f "fuzz/$name.dict" ] && options+=(-dict="$PWD/fuzz/$name.dict")
  echo "== $target for ${seconds}s"
  status=0
  "$PWD/build-fuzz/$target" "${options[@]}" "$PWD/$corpus" >"$log" 2>&1 || status=$?
  grep -E '^(#[0-9]+ +DONE|==[0-9]+==ERROR|SUMMARY|Done|.*runtime error)' "$log" || true
  if [ "$status" -ne 0 ]; then
    echo "!! $target stopped with status $status; see $log and build-fuzz/findings/"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz findings in: ${failed[*]}"
  exit 1
fi
