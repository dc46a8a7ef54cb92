#!/usr/bin/env bash
# Builds the fuzz targets (a clang build with VOM_FUZZ) and runs each for SECONDS from its
# seed corpus, one after the other, with the per-input limits of every campaign: 2 GiB of
# memory, 10 s, inputs up to 1 MiB. Crashing, leaking, slow and memory-hungry inputs are kept
# under fuzz/findings/<target>/; the script ends non-zero when any target found one.
# Usage: fuzz/run.sh SECONDS [build-folder]   (FUZZ_JOBS=N runs N jobs per target)
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
seconds=${1:?usage: fuzz/run.sh SECONDS [build-folder]}
build=${2:-"$root/build/fuzz"}
jobs=${FUZZ_JOBS:-1}
targets=(document mask_file picture)

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOM_FUZZ=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

# Seeds of the document target beyond its own: the loader tests' documents.
extra_seeds() {
  [ "$1" = document ] && echo "$root/tests/xml/data"
  return 0
}

failed=0
for target in "${targets[@]}"; do
  # The growing corpus lives in the build folder: only the small seeds are committed.
  work="$build/corpus/$target"
  findings="$here/findings/$target"
  mkdir -p "$work" "$findings"
  log="$build/fuzz-$target.log"
  echo "== fuzz $target: ${seconds} s"
  fork=()
  ((jobs > 1)) && fork=(-fork="$jobs" -ignore_crashes=0)
  # shellcheck disable=SC2046
  if ! ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1 \
      "$build/bin/fuzz_$target" "${fork[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 \
      -malloc_limit_mb=2048 -timeout=10 -max_len=1048576 -dict="$here/vom.dict" \
      -artifact_prefix="$findings/" -print_final_stats=1 \
      "$work" "$here/corpus/$target" $(extra_seeds "$target") >"$log" 2>&1; then
    echo "fuzz $target: finding (log $log, inputs under $findings/)"
    tail -n 40 "$log"
    failed=1
  fi
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb|cov: [0-9]+' "$log" | tail -n 3 || true
done
exit "$failed"
