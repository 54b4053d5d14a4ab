#!/usr/bin/env bash
# Builds the man page from the program's help texts: help2man reads
# `varokin --help` and `--version`, and each command's `--help` becomes a
# part of the COMMANDS section.
# Usage: scripts/man_page.sh BINARY OUTPUT
set -euo pipefail
binary=$1
output=$2
include=$(mktemp)
trap 'rm -f "$include"' EXIT
{
  echo "[COMMANDS]"
  for command in template convert expand run tasks merge report "slurm submit" "slurm status"; do
    echo ".SS \"varokin $command\""
    echo ".nf"
    # Backslashes and leading dots are roff syntax: write them as text.
    # shellcheck disable=SC2086 # "slurm submit" is a command and its subcommand
    "$binary" $command --help | sed -e 's/\\/\\e/g' -e 's/^\./\\\&./'
    echo ".fi"
  done
} >"$include"
help2man --no-info --section=1 --name="neutral metacommunity simulator" --include="$include" \
  --output="$output" "$binary"
