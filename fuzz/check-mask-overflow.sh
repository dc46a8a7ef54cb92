#!/usr/bin/env bash
# Checks that the mask target finds what it should: built with VOM_FUZZ_UNCHECKED_RAW_MASK,
# where a raw mask's size is no longer checked against its header, it must report the
# overrun of the file's bytes within SECONDS (default 60). Ends 0 when it does.
# Usage: fuzz/check-mask-overflow.sh [SECONDS]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
seconds=${1:-60}
build="$root/build/fuzz-unchecked-mask"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOM_FUZZ=ON \
  -DVOM_FUZZ_UNCHECKED_RAW_MASK=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target fuzz_mask_file
work="$build/corpus" findings="$build/findings"
rm -rf "$work" "$findings" && mkdir -p "$work" "$findings"
start=$SECONDS
if "$build/bin/fuzz_mask_file" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
    -max_len=1048576 -dict="$here/vom.dict" -artifact_prefix="$findings/" \
    "$work" "$here/corpus/mask_file" >"$build/fuzz.log" 2>&1; then
  echo "the mask target found no fault in $seconds s (log $build/fuzz.log)"
  exit 1
fi
grep -m1 -E 'ERROR: AddressSanitizer: [a-z-]+' "$build/fuzz.log" || true
grep -m1 -E '^#[0-9]+' "$build/fuzz.log" >/dev/null || true
echo "found after $((SECONDS - start)) s: $(ls "$findings")"
