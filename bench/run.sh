#!/usr/bin/env bash
# Runs the benchmarks and the start-up comparison and prints one table of
# ratios, each measured within this run. Usage: bench/run.sh [build-folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
export QT_QPA_PLATFORM=offscreen
runs=9

json="$(mktemp)"
trap 'rm -f "$json"' EXIT
"$build/bench/bench_draw" --benchmark_repetitions=$runs --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$json" 2>/dev/null

python3 - "$json" "$build" "$runs" <<'PY'
import json, os, statistics, subprocess, sys, time

data = json.load(open(sys.argv[1]))
build, runs = sys.argv[2], int(sys.argv[3])
med = {b["run_name"]: b for b in data["benchmarks"] if b.get("aggregate_name") == "median"}

# Both programs run on one and the same processor: left free to spread, the
# runs of either program on a shared virtual machine fall into two clusters
# far apart, and medians jump between them.
cpu = min(os.sched_getaffinity(0))

def run(program):
    """Wall time (s) and peak resident memory (KiB) of one whole process."""
    start = time.perf_counter()
    p = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                         preexec_fn=lambda: os.sched_setaffinity(0, {cpu}))
    _, status, usage = os.wait4(p.pid, 0)
    if status != 0:
        sys.exit(f"{program} failed")
    return time.perf_counter() - start, usage.ru_maxrss

# The two programs take turns, so that both see the same machine; medians.
karvel, bare = [], []
for _ in range(2 * runs + 1):
    karvel.append(run(f"{build}/bench/startup_karvel"))
    bare.append(run(f"{build}/bench/startup_bare_qt"))
kt, km = (statistics.median(v) for v in zip(*karvel))
bt, bm = (statistics.median(v) for v in zip(*bare))
# The bitmap of the maximised window on the offscreen screen (800 x 800, less
# the frame and the panel), 4 bytes a pixel.
bitmap_kib = (800 - 4 - 185) * (800 - 4) * 4 / 1024

rows = [
    ("Draw command 1735x1000 / one fill of the bitmap", med["BM_DrawCommand/1735/1000/manual_time"]["x_fill"], "<= 5"),
    ("Draw command 3840x2160 / one fill of the bitmap", med["BM_DrawCommand/3840/2160/manual_time"]["x_fill"], "<= 3"),
    ("Flood fill of the band, million pixels/s", med["BM_FloodFillOfTheBand/1735/1000"]["px_per_s"] / 1e6, ">= 1000"),
    ("Figure texts (16 TextAt) / one fill of the bitmap", med["BM_FigureTexts/manual_time"]["x_fill"], "-"),
    ("Start-up to first picture / bare Qt window", kt / bt, "<= 1.3"),
    ("Peak memory above the bare Qt window / bitmap bytes", (km - bm) / bitmap_kib, "<= 1.5"),
]
print(f"| {'Measure':<52} | {'median':>8} | goal    |")
print(f"|{'-' * 54}|{'-' * 10}|---------|")
for name, value, goal in rows:
    print(f"| {name:<52} | {value:>8.2f} | {goal:<7} |")
print(f"\nstart-up {kt * 1000:.0f} ms against {bt * 1000:.0f} ms; "
      f"peak memory {km / 1024:.1f} MiB against {bm / 1024:.1f} MiB")
PY
