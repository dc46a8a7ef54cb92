#!/usr/bin/env bash
# Builds the benchmarks in a release build (-O3 kernels, the AVX2 kernels chosen at run time)
# with the peer libraries they are measured against, runs them on one core with the
# candidates interleaved at random, repeated, and prints medians: every engine figure beside
# each peer of its row as a ratio (below 1: faster); then the whole frames of bench_frames,
# each against its target, met or missed; then the kernel rows beside the frame copy.
# bench/README.md says how to read the tables.
#   bench/run.sh [build folder]   (default build/bench); VOM_BENCH_CORE picks the core,
#   VOM_BENCH_CORES the four cores of the four-worker frames, VOM_BENCH_REPETITIONS the
#   repetitions (7).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
core=${VOM_BENCH_CORE:-2}
repetitions=${VOM_BENCH_REPETITIONS:-7}

peers=(libyuv-dev libopencv-imgproc-dev libturbojpeg0-dev)
missing=()
for p in "${peers[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVOM_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j4 --target bench_source_road bench_turn velmora quenlet
# Runs one benchmark binary on the pinned core into $build/<name>.json, once per run of
# this script: a later table reads the same file.
declare -A ran=()
run_pinned() {
  [ -z "${ran[$1]:-}" ] || return 0
  ran[$1]=1
  taskset -c "$core" "$build/bin/$1" --benchmark_repetitions="$repetitions" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 --benchmark_out="$build/$1.json" --benchmark_out_format=json >/dev/null
}
run_pinned bench_source_road
run_pinned bench_turn

python3 - "$build/bench_source_road.json" "$build/bench_turn.json" <<'PY'
import json, sys, collections
rows = collections.defaultdict(dict)
for path in sys.argv[1:]:
    for b in json.load(open(path))["benchmarks"]:
        # Rows are <row>/<candidate>; the frame copy beside them has no candidate.
        if b.get("aggregate_name") == "median" and "/" in b["run_name"]:
            row, candidate = b["run_name"].rsplit("/", 1)
            rows[row][candidate] = b["real_time"] / 1e6  # ms
for row, found in rows.items():
    engines = {k: v for k, v in found.items() if k.startswith("engine")}
    peers = {k: v for k, v in found.items() if not k.startswith("engine")}
    print(row)
    for name, ms in sorted(engines.items()):
        ratios = "  ".join(f"{p} {pm:.3f} ms -> {ms / pm:.2f}x" for p, pm in sorted(peers.items()))
        print(f"  {name:14s} {ms:8.3f} ms   {ratios}")
# Targets: (row, engine candidate, peer, highest ratio).
targets = [("turn_960x540_15deg_q3", "engine_avx2", "opencv_cubic", 0.5)]
for row, engine, peer, limit in targets:
    found = rows.get(row, {})
    if engine not in found or peer not in found:
        print(f"target {row}: {engine} or {peer} not measured")
        continue
    ratio = found[engine] / found[peer]
    verdict = "met" if ratio <= limit else "missed"
    print(f"target {row}: {engine} <= {limit}x {peer}, one core: {ratio:.2f}x, {verdict}")
PY

# ---- whole frames (bench_frames) ----
# Each figure is set against the frame copy of the same run. The WorkerCount 1 rows and the
# OpenCV peer run on one core; the WorkerCount 4 rows need four, so they run pinned to four
# cores from the same first core on (VOM_BENCH_CORES picks another set).
cores=${VOM_BENCH_CORES:-$core-$((core + 3))}
cmake --build "$build" -j4 --target bench_frames velmora quenlet dorvix
frame_runs=()
for pinned in "$core:Memcpy|opencv|self_check|_w1\$" "$cores:Memcpy|_w4\$"; do
  set_of_cores=${pinned%%:*}
  json="$build/frames_${set_of_cores}.json"
  taskset -c "$set_of_cores" "$build/bin/bench_frames" --benchmark_filter="${pinned#*:}" \
    --benchmark_repetitions="$repetitions" --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
    --benchmark_out="$json" --benchmark_out_format=json >/dev/null
  frame_runs+=("$set_of_cores" "$json")
done

python3 "$root/bench/tables.py" frames "${frame_runs[@]}"
bash "$root/bench/instance_ratios.sh" "$build" "$core"

# ---- kernels, at the frames' sizes, each binary beside its own frame copy ----
# bench_motion_blur (DrawMotionBlur) joins when its target exists.
kernel_bins=(bench_blend_blur bench_resample bench_turn bench_masks bench_gradient bench_motion_blur)
targets=$(cmake --build "$build" --target help)
built=()
for b in "${kernel_bins[@]}"; do
  if grep -q "^\.\.\. $b\$" <<<"$targets"; then
    built+=("$b")
  else
    echo "$b: not built, its rows missed"
  fi
done
cmake --build "$build" -j4 --target "${built[@]}" velmora
kernel_json=()
for b in "${built[@]}"; do
  run_pinned "$b"
  kernel_json+=("$build/$b.json")
done
python3 "$root/bench/tables.py" kernels "${kernel_json[@]}"
