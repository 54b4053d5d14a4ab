#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS seconds
# (default 60) on a copy of its seed corpus.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
CXX=clang++ cmake -S . -B build-fuzz -DVAROKIN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j2 >/dev/null
for source in fuzz/*_fuzz.cpp; do
  target=$(basename "$source" .cpp)
  corpus="build-fuzz/corpus/${target%_fuzz}"
  mkdir -p "$corpus" build-fuzz/findings
  cp -n fuzz/corpus/"${target%_fuzz}"/* "$corpus"/ 2>/dev/null || true
  echo "== $target for ${seconds}s"
  "$PWD/build-fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=4096 \
    -artifact_prefix="$PWD/build-fuzz/findings/" \
    "$PWD/$corpus" 2>&1 | grep -E '^(#[0-9]+ +DONE|==[0-9]+==ERROR|SUMMARY|Done)' || true
  test "${PIPESTATUS[0]}" -eq 0
done
