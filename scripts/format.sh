#!/usr/bin/env bash
# Formats every C++ source of the repository with its .clang-format and Debian's
# clang-format 14 (other versions lay some constructs out differently). With --check it
# changes nothing, lists the files that differ and exits non-zero when there are any.
# Usage: scripts/format.sh [--check]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"
format=clang-format-14
mode=${1:-}
case "$mode" in
  ""|--check) ;;
  *) echo "usage: scripts/format.sh [--check]" >&2; exit 2 ;;
esac

if [ "$mode" = --check ]; then
  # A file that differs fails its dry run; the names are short, so lines from the
  # parallel runs do not interleave.
  differ=$(git ls-files -z '*.cpp' '*.h' |
           xargs -0 -n 1 -P "$(nproc)" sh -c \
             '"$0" --style=file --dry-run --Werror "$1" 2>/dev/null || echo "$1"' "$format" |
           LC_ALL=C sort)
  if [ -n "$differ" ]; then
    echo "not formatted (run scripts/format.sh):"
    printf '  %s\n' $differ
    exit 1
  fi
else
  git ls-files -z '*.cpp' '*.h' | xargs -0 -n 32 -P "$(nproc)" "$format" --style=file -i
fi
