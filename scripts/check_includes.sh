#!/usr/bin/env bash
# Checks that the include graph of src/ runs one way: a file includes only
# headers of its own folder and of folders on a lower floor. The floors are
# listed in docs/architecture.md and below; a folder not listed fails.
# Usage: scripts/check_includes.sh   (exit status 1 on a back-include)
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A floor=(
  [io]=0
  [base]=1
  [community]=2 [dynamics]=2 [sampling]=2
  [results]=3
  [control]=4 [report]=4
  [cli]=5
)

status=0
while IFS= read -r file; do
  folder=${file%%/*}
  [ "$folder" = "$file" ] && continue  # main.cpp sits above every folder
  if [ -z "${floor[$folder]+set}" ]; then
    echo "$file: folder '$folder' has no floor in scripts/check_includes.sh"
    status=1
    continue
  fi
  while IFS= read -r included; do
    target=${included%%/*}
    [ "$target" = "$folder" ] && continue
    if [ -z "${floor[$target]+set}" ] || [ "${floor[$target]}" -ge "${floor[$folder]}" ]; then
      echo "$file includes \"$included\": $folder (floor ${floor[$folder]}) may include only folders below it"
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
exit $status
