#!/usr/bin/env bash
# Checks the layout the docs describe against the sources, claim by claim:
# - every source file, folder and script named in backticks in
#   docs/architecture.md and in the README's "Layout of the code" exists
#   (`name.*` stands for any of its files, a bare name for one in src/);
# - every type or function named in backticks (`SetRecorder`,
#   `RunFiles::Names`) is declared in src/;
# - the floors table of docs/architecture.md gives each folder the floor
#   scripts/check_includes.sh gives it, and lists every folder it knows.
# Usage: scripts/check_docs.sh   (exit status 1 naming every claim that fails)
set -euo pipefail
cd "$(dirname "$0")/.."

failures=0
Fail() {
  echo "$1"
  failures=$((failures + 1))
}

# The text whose claims are checked: the whole architecture document and
# the README's layout section (up to the next heading of its level).
Claims() {
  cat docs/architecture.md
  awk '/^## Layout of the code/ {on = 1; next} /^## / {on = 0} on' README.md
}

# A path exists as given from the top, from src/, or as the end of a path
# below src/ or tests/ (a file named in the text of its folder); `name.*`
# stands for any file of that name.
PathExists() {
  local name=${1%/}
  local pattern=$name
  [[ "$name" == *'.*' ]] && pattern="${name%.\*}.*"
  compgen -G "$pattern" >/dev/null || compgen -G "src/$pattern" >/dev/null ||
    [ -n "$(find src tests -path "*/$pattern" -print -quit)" ]
}

while read -r token; do
  token=${token#const }
  token=${token%&}
  case "$token" in
  *.json | --* | *' '* | '') ;;  # files a run writes, options, commands with words
  *.h | *.cpp | *.* | */ | *.cmake)
    PathExists "$token" || Fail "docs name '$token', which is no file or folder of the sources" ;;
  [A-Z][a-z]*[A-Z]* | [A-Z][a-z]*::[A-Z]*)
    # A type or function: declared somewhere in src/ by its last name.
    name=${token##*::}
    grep -rqw -- "$name" src || Fail "docs name '$token', which src/ does not declare" ;;
  esac
done < <(Claims | grep -o '`[^`]*`' | tr -d '`' | sort -u)

# The floors table: rows "| floor | `folder/` | ..." against the floors of
# the include check, both ways.
declare -A documented=()
while IFS='|' read -r _ floor folders _; do
  floor=$(echo "$floor" | tr -d ' ')
  for folder in $(echo "$folders" | grep -o '`[a-z/]*/`' | tr -d '`'); do
    documented[${folder%/}]=$floor
  done
done < <(grep -E '^\| *[0-9]+ *\|' docs/architecture.md)

declare -A checked=()
while read -r folder floor; do
  checked[$folder]=$floor
done < <(sed -n '/^declare -A floor=(/,/^)/p' scripts/check_includes.sh |
  grep -o '\[[a-z/]*\]=[0-9]*' | sed 's/\[\(.*\)\]=\(.*\)/\1 \2/')

for folder in "${!checked[@]}"; do
  if [ -z "${documented[$folder]+set}" ]; then
    Fail "docs/architecture.md gives no floor to $folder/, which scripts/check_includes.sh puts on floor ${checked[$folder]}"
  elif [ "${documented[$folder]}" != "${checked[$folder]}" ]; then
    Fail "docs/architecture.md puts $folder/ on floor ${documented[$folder]}, scripts/check_includes.sh on ${checked[$folder]}"
  fi
done
for folder in "${!documented[@]}"; do
  [ -n "${checked[$folder]+set}" ] || Fail "docs/architecture.md gives a floor to $folder/, which scripts/check_includes.sh does not know"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures claims of the docs do not hold"
  exit 1
fi
echo "The docs' layout holds: every file, folder, name and floor they give"
