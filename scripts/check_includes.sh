#!/usr/bin/env bash
# Checks that the include graph of src/ runs one way: a file includes only
# headers of its own folder and of folders on a lower floor. The floors are
# listed in docs/architecture.md and below; a folder not listed fails.
# Usage: scripts/check_includes.sh   (exit status 1 on a back-include)
set -euo pipefail
cd "$(dirname "$0")/../src"

# A subfolder is a room of its own with its own floor (run/journal below
# run): a file belongs to its deepest listed folder.
declare -A floor=(
  [io]=0
  [base]=10
  [community]=20 [dynamics]=20 [sampling]=20 [params]=20
  [results]=30
  [session]=40 [report]=40
  [console]=50 [run/plan]=50
  [run/journal]=55 [run/sweep]=55
  [run]=60
  [cli]=70
)

# The deepest listed folder that holds PATH (a file or an included header).
room_of() {
  local dir=${1%/*}
  [ "$dir" = "$1" ] && return 0
  while [ -n "$dir" ]; do
    if [ -n "${floor[$dir]+set}" ]; then
      echo "$dir"
      return 0
    fi
    [ "${dir%/*}" = "$dir" ] && { echo "$dir"; return 0; }
    dir=${dir%/*}
  done
}

status=0
while IFS= read -r file; do
  folder=$(room_of "$file")
  [ -z "$folder" ] && continue  # main.cpp sits above every folder
  if [ -z "${floor[$folder]+set}" ]; then
    echo "$file: folder '$folder' has no floor in scripts/check_includes.sh"
    status=1
    continue
  fi
  while IFS= read -r included; do
    target=$(room_of "$included")
    [ "$target" = "$folder" ] && continue
    if [ -z "${floor[$target]+set}" ] || [ "${floor[$target]}" -ge "${floor[$folder]}" ]; then
      echo "$file includes \"$included\": $folder (floor ${floor[$folder]}) may include only folders below it"
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
exit $status
