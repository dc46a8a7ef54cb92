#!/usr/bin/env python3
"""Prints bench/run.sh's tables from Google Benchmark JSON files (medians of repetitions).

  tables.py frames CORES JSON [CORES JSON ...]   the whole frames against their targets
  tables.py kernels JSON [JSON ...]               kernel rows beside each binary's frame copy

A row that reported an error (SkipWithError) shows the error and counts as missed; a row
that is expected but absent shows "not measured" and counts as missed too.
"""
import json
import sys

SCALE_TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
COPY = "BM_Memcpy"


def read(path):
    """Medians by run name ({"ms", "counters"...}) and errors by run name."""
    medians, errors = {}, {}
    for b in json.load(open(path))["benchmarks"]:
        name = b["run_name"]
        if b.get("error_occurred"):
            errors[name] = b.get("error_message", "error")
        elif b.get("aggregate_name") == "median":
            row = dict(b)
            row["ms"] = b["real_time"] * SCALE_TO_MS[b["time_unit"]]
            medians[name] = row
    return medians, errors


# (row, {candidate: (limit kind, limit)}): "copy" limits are multiples of the frame copy and
# ask for 0 allocations; "ms" limits are milliseconds.
FRAME_TARGETS = [
    ("static", "(a) cache reuse", ("copy", 0.5)),
    ("moved", "(b) moved only", ("copy", 1.0)),
    ("turned", "(c) full rebuild, 15 degrees, border, blurred shadow",
     {"engine_w1": ("ms", 8.0), "engine_w4": ("ms", 3.0)}),
    ("motion_blurred", "(d) (c) with 16-sample motion blur",
     {"engine_w1": ("ms", 12.0), "engine_w4": ("ms", 4.0)}),
]
ALLOCATION_COUNTERS = ("new", "malloc", "virtual", "heap")


def frames(args):
    runs = [(cores, *read(path)) for cores, path in zip(args[0::2], args[1::2])]
    # OpenCV works on one thread: its one-core figure is the peer of both worker counts.
    peer = next((m["turned/opencv"]["ms"] for _, m, _ in runs if "turned/opencv" in m), None)
    print("frames: 1920x1080 BGRA, 960x540 host buffer at 0.5 x 0.5, border 2, shadow blur 5 "
          "offset 3; allocations are per frame (new + malloc + virtual + heap blocks)")
    if peer:
        print(f"  turned frame's work in OpenCV, one thread: {peer:.3f} ms")
    verdicts = []
    for _, _, errors in runs:
        if "allocation_counters/self_check" in errors:
            print("  the allocation counters failed their self-check: no count below is trusted")
            verdicts.append(False)
    for cores, medians, errors in runs:
        copy = medians.get(COPY, {}).get("ms")
        print(f"  pinned to cores {cores}: frame copy "
              + (f"{copy:.3f} ms" if copy else "not measured"))
        candidates = sorted({n.split("/")[1] for n in list(medians) + list(errors)
                             if "/engine" in n})
        for row, title, limits in FRAME_TARGETS:
            for candidate in candidates:
                name = f"{row}/{candidate}"
                kind, limit = limits if isinstance(limits, tuple) else limits[candidate]
                target = (f"<= {limit:.1f}x the copy, 0 allocations" if kind == "copy"
                          else f"<= {limit:.0f} ms")
                line = f"    {name:26s} "
                if name in errors:
                    line += f"{'error: ' + errors[name]:52s} target {target}: missed"
                    verdicts.append(False)
                    print(line)
                    continue
                if name not in medians or not copy:
                    print(line + f"{'not measured':52s} target {target}: missed")
                    verdicts.append(False)
                    continue
                m = medians[name]
                ms = m["ms"]
                counts = [m.get(c, 0.0) for c in ALLOCATION_COUNTERS]
                allocations = sum(counts)
                if kind == "copy":
                    met = ms <= limit * copy and allocations == 0
                else:
                    met = ms <= limit
                verdicts.append(met)
                detail = " ".join(f"{c} {v:g}" for c, v in zip(ALLOCATION_COUNTERS, counts))
                line += (f"{ms:8.3f} ms {ms / copy:6.2f}x the copy  allocations {allocations:g} "
                         f"({detail})  target {target}: {'met' if met else 'missed'}")
                if peer and row == "turned":
                    line += f"  {ms / peer:.2f}x OpenCV"
                print(line)
    print(f"  frame targets met: {sum(verdicts)} of {len(verdicts)}")


def kernels(paths):
    print("kernels: median time, rates, and the time in frame copies (BM_Memcpy of the same "
          "binary and run; below 1: faster than copying a 1080p frame)")
    for path in paths:
        medians, errors = read(path)
        binary = path.rsplit("/", 1)[-1].removesuffix(".json")
        copy = medians.get(COPY, {}).get("ms")
        print(f"  {binary}: frame copy " + (f"{copy:.3f} ms" if copy else "not measured"))
        for name, m in sorted(medians.items()):
            if name == COPY:
                continue
            rates = ""
            if "items_per_second" in m:
                rates += f"{m['items_per_second'] / 1e6:9.1f} Mpx/s"
            if "bytes_per_second" in m:
                rates += f" {m['bytes_per_second'] / 1e9:7.2f} GB/s"
            ratio = f"{m['ms'] / copy:7.2f}x the copy" if copy else ""
            # A binary whose rows are <row>/<candidate> may carry its own copy of the row's
            # bytes as the candidate memcpy.
            own = medians.get(name.rsplit("/", 1)[0] + "/memcpy") if "/" in name else None
            if own and own is not m:
                ratio += f" {m['ms'] / own['ms']:7.2f}x its row's memcpy"
            label = m.get("label", "")
            print(f"    {name:48s} {m['ms']:9.3f} ms {rates:28s} {ratio}  {label}")
        for name, message in errors.items():
            print(f"    {name:48s} missed: {message}")


if __name__ == "__main__":
    {"frames": frames, "kernels": kernels}[sys.argv[1]](sys.argv[2:])
