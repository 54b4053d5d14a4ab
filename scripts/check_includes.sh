#!/usr/bin/env bash
# Checks that the include graph of src/ runs one way: a file includes only
# headers of its own folder and of folders on a lower floor. The floors are
# listed in docs/architecture.md and below; a folder not listed fails.
#
# A subfolder listed below (e.g. dynamics/fast) is a floor of its own inside
# its folder, under the folder itself: the folder may include it, it may not
# include the folder, and among the subfolders of one folder a file includes
# only those on a lower floor. Folders on different floors see each other by
# the floors of their top folders. A subfolder not listed counts as its
# folder.
# Usage: scripts/check_includes.sh   (exit status 1 on a back-include)
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A floor=(
  [io]=0
  [base]=1
  [community]=2 [dynamics]=2 [sampling]=2 [params]=2
  [results]=3
  [session]=4 [report]=4
  [console]=5
  [run]=6
  [cli]=7
  # Inside dynamics: the cycle and the rules both engines share in
  # dynamics/ itself, each engine's lists in a floor of its own, and below
  # both the list they draw from.
  [dynamics/draw]=0
  [dynamics/fast]=1 [dynamics/reference]=1
  # Inside run: what a run is asked to do (its options, tasks and seeds)
  # below its journal and its sweeps, and the scripted run above them all.
  [run/plan]=0
  [run/journal]=1 [run/sweep]=1
  # A sweep sent to a Slurm cluster, with its tasks and parts.
  [run/slurm]=2
)

# The folder of a path that has a floor: its longest listed leading folders
# (dynamics/fast before dynamics), else its top folder.
FloorKey() {
  local folder=${1%/*}
  [ "$folder" = "$1" ] && folder=""  # a file outside any folder
  while [ -n "$folder" ]; do
    if [ -n "${floor[$folder]+set}" ]; then
      echo "$folder"
      return
    fi
    [ "$folder" = "${folder%/*}" ] && break
    folder=${folder%/*}
  done
  echo "${1%%/*}"
}

# Whether a file in folder key $1 may include a header in folder key $2.
MayInclude() {
  local from=$1 to=$2
  [ "$from" = "$to" ] && return 0
  [[ "$from/" == "$to/"* ]] && return 1  # a folder that holds the file
  [[ "$to/" == "$from/"* ]] && return 0  # a subfolder of the file's folder
  # The first leading folders in which the two differ decide.
  local a=${from%%/*} b=${to%%/*} restA=${from#*/} restB=${to#*/}
  [ "$restA" = "$from" ] && restA=""
  [ "$restB" = "$to" ] && restB=""
  while [ "$a" = "$b" ]; do
    a+="/${restA%%/*}"
    b+="/${restB%%/*}"
    [[ "$restA" == */* ]] && restA=${restA#*/} || restA=""
    [[ "$restB" == */* ]] && restB=${restB#*/} || restB=""
  done
  [ -n "${floor[$b]+set}" ] && [ "${floor[$b]}" -lt "${floor[$a]}" ]
}

# How a message names the floor of a folder key.
FloorName() {
  if [[ "$1" == */* ]]; then
    echo "floor ${floor[$1]} within ${1%/*}"
  else
    echo "floor ${floor[$1]}"
  fi
}

status=0
while IFS= read -r file; do
  folder=$(FloorKey "$file")
  [ "$folder" = "$file" ] && continue  # main.cpp sits above every folder
  if [ -z "${floor[$folder]+set}" ]; then
    echo "$file: folder '$folder' has no floor in scripts/check_includes.sh"
    status=1
    continue
  fi
  while IFS= read -r included; do
    target=$(FloorKey "$included")
    if [ -z "${floor[$target]+set}" ] || ! MayInclude "$folder" "$target"; then
      echo "$file includes \"$included\": $folder ($(FloorName "$folder")) may include only folders below it"
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | sort)
exit $status
