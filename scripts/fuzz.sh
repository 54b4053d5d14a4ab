#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) and runs each for SECONDS seconds (default
# 60) on a copy of its seed corpus, with its dictionary when there is one;
# as many targets at once as there are cores. Fails when any target finds a
# crash, a leak, a timeout or an out-of-memory; the input that did it is
# kept in BUILD_DIR/findings/ and the target's log in BUILD_DIR/logs/.
# Usage: scripts/fuzz.sh [SECONDS]
#   BUILD_DIR: the clang build to use (default build-fuzz; CI passes its
#   sanitizer build, configured with -DVAROKIN_FUZZ=ON). JOBS: targets at
#   once and compilers at once (default: the cores this process may use).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build="${BUILD_DIR:-build-fuzz}"
jobs="${JOBS:-$(nproc)}"
targets=()
for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done

CXX=clang++ cmake -S . -B "$build" -DVAROKIN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if ! cmake --build "$build" -j"$jobs" --target "${targets[@]}" >"$build/build.log" 2>&1; then
  cat "$build/build.log"
  echo "Building the fuzz targets failed"
  exit 1
fi

mkdir -p "$build/findings" "$build/logs"
# Each target works in a scratch directory of its own, which it cannot
# remove when libFuzzer ends the process: they all go under one temporary
# directory that the script removes.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"

# Runs one target; its status goes to $scratch/<target>.status.
fuzz() {
  local target=$1 name="${1%_fuzz}"
  local corpus="$build/corpus/$name" log="$build/logs/$name.log"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
  local options=(-max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=4096
                 -artifact_prefix="$PWD/$build/findings/$name-")
  [ -f "fuzz/$name.dict" ] && options+=(-dict="$PWD/fuzz/$name.dict")
  local status=0
  "$PWD/$build/$target" "${options[@]}" "$PWD/$corpus" >"$log" 2>&1 || status=$?
  echo "$status" >"$scratch/$target.status"
}

running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  echo "== $target for ${seconds}s"
  fuzz "$target" &
  running=$((running + 1))
done
wait

failed=()
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  status=$(cat "$scratch/$target.status")
  echo "== $target"
  grep -E '^(#[0-9]+ +DONE|==[0-9]+==ERROR|SUMMARY|Done|.*runtime error)' "$build/logs/$name.log" || true
  if [ "$status" -ne 0 ]; then
    echo "!! $target stopped with status $status; see $build/logs/$name.log and $build/findings/"
    failed+=("$target")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzz findings in: ${failed[*]}"
  exit 1
fi
