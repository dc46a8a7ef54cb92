#!/usr/bin/env bash
# Source coverage of what one fuzz target runs over a corpus: builds the target with llvm-cov
# instrumentation (VOM_FUZZ_COVERAGE), runs every input once, and prints llvm-cov's line
# report of the given sources. Usage: fuzz/coverage.sh TARGET CORPUS-FOLDER... -- SOURCE...
# e.g. fuzz/coverage.sh document build/fuzz/corpus/document fuzz/corpus/document \
#        tests/xml/data -- xml/DocumentParse.cpp xml/PictureListReader.cpp
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
target=${1:?usage: fuzz/coverage.sh TARGET CORPUS-FOLDER... -- SOURCE...}
shift
corpora=()
while (($#)) && [ "$1" != -- ]; do corpora+=("$1"); shift; done
[ "${1:-}" = -- ] && shift
build="$root/build/fuzz-coverage"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOM_FUZZ=ON -DVOM_FUZZ_COVERAGE=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target "fuzz_$target"

profiles="$build/profiles-$target"
rm -rf "$profiles" && mkdir -p "$profiles"
# Every input once, in one process per corpus file list; %p keeps each process's profile.
LLVM_PROFILE_FILE="$profiles/%p.profraw" ASAN_OPTIONS=detect_leaks=0 \
  "$build/bin/fuzz_$target" -runs=0 "${corpora[@]}" >"$build/coverage-$target.log" 2>&1
llvm-profdata-14 merge -sparse "$profiles"/*.profraw -o "$profiles/merged.profdata"
sources=()
for s in "$@"; do sources+=("$root/$s"); done
llvm-cov-14 report "$build/bin/fuzz_$target" -instr-profile="$profiles/merged.profdata" \
  "${sources[@]}"
echo "line detail: llvm-cov-14 show $build/bin/fuzz_$target -instr-profile=$profiles/merged.profdata SOURCE"
