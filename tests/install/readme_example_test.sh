#!/usr/bin/env bash
# The README shows the example host that the install test builds and runs: the code block
# after the line "<!-- example: tests/install/host/example.cpp -->" must be that file.
# Usage: readme_example_test.sh SOURCE_DIR
set -euo pipefail

source=$1
shown=$(awk '/^<!-- example: tests\/install\/host\/example.cpp -->$/ { found = 1; next }
  found && /^```/ { if (inside) exit; inside = 1; next }
  inside { print }' "$source/README.md")
[ -n "$shown" ] || {
  echo "README.md shows no example block" >&2
  exit 1
}
diff <(printf '%s\n' "$shown") "$source/tests/install/host/example.cpp" || {
  echo "README.md's example differs from tests/install/host/example.cpp (above)" >&2
  exit 1
}
