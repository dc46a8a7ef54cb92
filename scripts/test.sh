#!/usr/bin/env bash
# Checks the sources' format, builds the engine and runs every test twice: in a normal
# build with g++ and in an AddressSanitizer + UndefinedBehaviorSanitizer build with clang,
# so that both compilers build the tree; then the thread tests (preload, locks, worker pool,
# layer blurs) once more in a small ThreadSanitizer build of only what they need; last, a
# 60-second smoke of each fuzz target (fuzz/run.sh). After the normal tests, every benchmark
# binary of that build runs once, briefly, so that none rots: a crash or a failing exit fails
# the command, the figures are never judged (bench/run.sh measures). Installs the Debian packages the
# build needs when they are missing. Usage: scripts/test.sh [build-root]
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
build_root=${1:-"$here/build"}
jobs=$(nproc)

bash "$here/scripts/install-deps.sh"

echo "== format"
bash "$here/scripts/format.sh" --check

# The attribute tests run once under a decimal-comma locale, which a bare system lacks.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "generating the locale de_DE.UTF-8"
  locale_cmd=(localedef -i de_DE -f UTF-8 de_DE.UTF-8)
  [ "$(id -u)" -eq 0 ] || locale_cmd=(sudo "${locale_cmd[@]}")
  "${locale_cmd[@]}"
fi

# run_config <name> <"all" or a space-separated list of test targets> [cmake options...]
run_config() {
  local name=$1 target=$2; shift 2
  local dir="$build_root/$name" start=$SECONDS
  echo "== $name build"
  cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  if [ "$target" = all ]; then
    cmake --build "$dir" -j "$jobs"
    echo "== $name tests"
    (cd "$dir" && ctest --output-on-failure -j "$jobs")
  else
    local targets
    read -ra targets <<<"$target"
    cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
    echo "== $name tests"
    # ThreadSanitizer cannot map its shadow memory under some kernels' address
    # randomisation; run without it where the machine allows.
    local norandom=()
    setarch "$(uname -m)" -R true 2>/dev/null && norandom=(setarch "$(uname -m)" -R)
    (cd "$dir" && "${norandom[@]}" ctest --output-on-failure -R "^(${target// /|})\$")
  fi
  echo "== $name: $((SECONDS - start)) s"
}

run_config normal all
echo "== benchmarks, one pass"
start=$SECONDS
for bench in "$build_root/normal/bin"/bench_*; do
  [ -x "$bench" ] || continue
  log="$build_root/normal/$(basename "$bench").log"
  if ! "$bench" --benchmark_min_time=0.01 --benchmark_repetitions=1 >"$log" 2>&1; then
    cat "$log"
    echo "$(basename "$bench") failed"
    exit 1
  fi
  echo "$(basename "$bench"): ran"
done
echo "== benchmarks: $((SECONDS - start)) s"
run_config sanitize-clang all -DVOM_SANITIZE=ON -DVOM_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
run_config tsan "sequence_preload_tests xml_load_preload_tests source_lock_order_tests render_thread_pool_tests render_row_bands_tests render_worker_count_tests render_layer_blur_tests engine_single_caller_tests render_border_thread_tests render_instance_thread_tests" -DVOM_TSAN=ON -DVOM_BUILD_BENCHMARKS=OFF
echo "== fuzz smoke"
start=$SECONDS
bash "$here/fuzz/run.sh" 60 "$build_root/fuzz"
echo "== fuzz smoke: $((SECONDS - start)) s"
