#!/usr/bin/env bash
# Runs clang-tidy 14 with the checks of .clang-tidy over the sources of src/,
# on every core, with the compile commands of a CMake build (configured here
# if it has none). Prints each finding once and the count per folder; exit
# status 1 when there is any.
# Usage: scripts/tidy.sh [BUILD_DIR]   (default build; JOBS=n runs n at once)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh build tidy
build="${1:-build}"
jobs="${JOBS:-$(nproc)}"

[ -f "$build/compile_commands.json" ] || cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
folders=()
for folder in src/*/; do
  folders+=("$(basename "$folder")")
done
files=(src/*.cpp)
for folder in "${folders[@]}"; do files+=(src/"$folder"/*.cpp); done
filter="^$PWD/src/($(IFS='|'; echo "${folders[*]}"))/"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# -Wno-error: the compiler's own warnings are the builds' business (a build
# with -DVAROKIN_WERROR=ON has -Werror in its commands); tidy reports checks.
export build filter scratch
printf '%s\n' "${files[@]}" | xargs -P "$jobs" -I{} bash -c '
  log="$scratch/$(echo "$1" | tr / _).log"
  clang-tidy-14 -p "$build" --quiet --use-color=false --header-filter="$filter" --extra-arg=-Wno-error \
    "$PWD/$1" >"$log" 2>&1 || echo "$1" >>"$scratch/failed"' _ {}

# A header's finding comes once from every source that includes it.
cat "$scratch"/*.log | grep -E '^/.*: (warning|error): ' | sed "s|^$PWD/||" | sort -u >"$scratch/findings" || true
count=$(wc -l <"$scratch/findings")
if [ "$count" -eq 0 ] && [ -f "$scratch/failed" ]; then
  # No finding, yet clang-tidy failed: show why.
  while IFS= read -r file; do cat "$scratch/$(echo "$file" | tr / _).log"; done <"$scratch/failed"
  echo "clang-tidy failed without a finding"
  exit 1
fi
cat "$scratch/findings"
summary=""
for folder in "${folders[@]}"; do
  summary+=" $folder $(grep -c "^src/$folder/" "$scratch/findings" || true),"
done
echo "clang-tidy: $count findings in ${#files[@]} sources (per folder:${summary%,})"
[ "$count" -eq 0 ]
