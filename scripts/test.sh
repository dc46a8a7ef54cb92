#!/usr/bin/env bash
# Builds the engine and runs every test twice: in a normal build and in an
# AddressSanitizer + UndefinedBehaviorSanitizer build. Installs the Debian packages
# the build needs when they are missing. Usage: scripts/test.sh [build-root]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build_root=${1:-"$here/build"}
jobs=$(nproc)

bash "$here/scripts/install-deps.sh"

run_config() {
  local name=$1; shift
  local dir="$build_root/$name"
  echo "== $name build"
  cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  echo "== $name tests"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

run_config normal
run_config sanitize -DVOM_SANITIZE=ON -DVOM_BUILD_BENCHMARKS=OFF
