#!/usr/bin/env bash
# Runs bench_instances on one core and prints the moving instance's frame against the main
# picture's frame of the same moving picture (target: at most 1.1 times) and the frame copy.
#   bench/instance_ratios.sh BUILD_FOLDER CORE
set -euo pipefail
build=$1
core=$2
cmake --build "$build" -j4 --target bench_instances velmora quenlet dorvix
taskset -c "$core" "$build/bin/bench_instances" --benchmark_repetitions=7 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 --benchmark_out="$build/bench_instances.json" \
  --benchmark_out_format=json >/dev/null
python3 - "$build/bench_instances.json" <<'PY'
import json, sys
medians = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0}[b["time_unit"]]
        medians[b["run_name"]] = b["real_time"] * scale
main, instance, copy = (medians[k] for k in ("moved/main", "moved/instance", "BM_Memcpy"))
ratio = instance / main
print("instances: 1920x1080 BGRA, the frame benchmark's moved frame, its picture fixed")
print(f"  frame copy {copy:.3f} ms, main picture's moving frame {main:.3f} ms ({main / copy:.2f}x the copy)")
print(f"  instance's moving frame {instance:.3f} ms ({instance / copy:.2f}x the copy), "
      f"{ratio:.2f}x the main frame: target <= 1.1x {'met' if ratio <= 1.1 else 'missed'}")
PY
