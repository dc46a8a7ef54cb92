#!/usr/bin/env bash
# Builds the source-road benchmarks with the peer libraries they are measured against,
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
cmake --build "$build" -j4 --target bench_source_road velmora quenlet
out="$build/source_road.json"
taskset -c "$core" "$build/bin/bench_source_road" --benchmark_repetitions=7 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 --benchmark_out="$out" --benchmark_out_format=json >/dev/null

python3 - "$out" <<'PY'
import json, sys, collections
rows = collections.defaultdict(dict)
for b in json.load(open(sys.argv[1]))["benchmarks"]:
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
PY
