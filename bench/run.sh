#!/usr/bin/env bash
# Builds the source-road and turn benchmarks with the peer libraries they are measured against,
# runs them on one core with the candidates interleaved at random, repeated, and prints
# every engine figure beside each peer of its row as a ratio of medians (below 1: faster).
#   bench/run.sh [build folder]   (default build/bench); VOM_BENCH_CORE picks the core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/bench}
core=${VOM_BENCH_CORE:-2}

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
# Runs one benchmark binary on the pinned core into $build/<name>.json.
run_pinned() {
  taskset -c "$core" "$build/bin/$1" --benchmark_repetitions=7 \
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
        if b.get("aggregate_name") == "median":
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
