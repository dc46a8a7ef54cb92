#!/usr/bin/env bash
# Builds the source-road and turn benchmarks with the peer libraries they are measured against,
# runs them on one core with the candidates interleaved at random, repeated, and prints
# every engine figure beside each peer of its row as a ratio of medians (below 1: faster);
# then the whole frames of bench_frames, each against its target.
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
cmake --build "$build" -j4 --target bench_source_road bench_turn bench_motion_blur velmora quenlet
# Runs one benchmark binary on the pinned core into $build/<name>.json.
run_pinned() {
  taskset -c "$core" "$build/bin/$1" --benchmark_repetitions=7 \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 --benchmark_out="$build/$1.json" --benchmark_out_format=json >/dev/null
}
run_pinned bench_source_road
run_pinned bench_turn
run_pinned bench_motion_blur

python3 - "$build/bench_source_road.json" "$build/bench_turn.json" "$build/bench_motion_blur.json" <<'PY'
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

# ---- whole frames (bench_frames) ----
# Each figure is set against the frame copy of the same run. The WorkerCount 1 rows and the
# OpenCV peer run on one core; the WorkerCount 4 rows need four, so they run pinned to four
# cores from the same first core on (VOM_BENCH_CORES picks another set).
cores=${VOM_BENCH_CORES:-$core-$((core + 3))}
cmake --build "$build" -j4 --target bench_frames velmora quenlet dorvix
frame_runs=()
for pinned in "$core:memcpy|opencv|_w1\$" "$cores:memcpy|_w4\$"; do
  set_of_cores=${pinned%%:*}
  json="$build/frames_${set_of_cores}.json"
  taskset -c "$set_of_cores" "$build/bin/bench_frames" --benchmark_filter="${pinned#*:}" \
    --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
    --benchmark_out="$json" --benchmark_out_format=json >/dev/null
  frame_runs+=("$set_of_cores" "$json")
done

python3 - "${frame_runs[@]}" <<'PY'
import json, sys
copy_targets = {"static": 0.5, "moved": 1.0}  # at most this many frame copies
turned_targets = {"engine_w1": 8.0, "engine_w4": 3.0}  # ms
runs = []
for cores, path in zip(sys.argv[1::2], sys.argv[2::2]):
    medians = {}
    for b in json.load(open(path))["benchmarks"]:
        if b.get("aggregate_name") == "median":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
            medians[b["run_name"]] = b["real_time"] * scale
    runs.append((cores, medians))
# OpenCV works on one thread: its one-core figure is the peer of both worker counts.
peer = next((m["turned/opencv"] for _, m in runs if "turned/opencv" in m), None)
print("frames: 1920x1080 BGRA, 960x540 host buffer at 0.5 x 0.5, border 2, blurred shadow")
if peer:
    print(f"  turned frame's work in OpenCV, one thread: {peer:.3f} ms")
for cores, medians in runs:
    copy = medians["frame_copy/memcpy"]
    print(f"  pinned to cores {cores}: frame copy {copy:.3f} ms")
    order = ["static", "moved", "turned"]
    engines = [(n.split("/"), ms) for n, ms in medians.items() if "/engine" in n]
    for (row, candidate), ms in sorted(engines, key=lambda e: (order.index(e[0][0]), e[0][1])):
        name = f"{row}/{candidate}"
        line = f"    {name:18s} {ms:8.3f} ms  {ms / copy:6.2f}x the copy   "
        if row in copy_targets:
            limit = copy_targets[row]
            line += f"target <= {limit:.1f}x the copy: {'met' if ms <= limit * copy else 'missed'}"
        else:
            limit = turned_targets[candidate]
            line += f"target <= {limit:.0f} ms: {'met' if ms <= limit else 'missed'}"
            if peer:
                line += f"   {ms / peer:.2f}x OpenCV"
        print(line)
PY
