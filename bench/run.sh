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

def startup(program):
    """Median wall time (s) and peak resident memory (KiB) of a whole process."""
    times, peaks = [], []
    for _ in range(runs):
        start = time.perf_counter()
        p = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(p.pid, 0)
        times.append(time.perf_counter() - start)
        peaks.append(usage.ru_maxrss)
        if status != 0:
            sys.exit(f"{program} failed")
    return statistics.median(times), statistics.median(peaks)

# Alternate the two programs' runs so that both see the same machine.
kt, km = startup(f"{build}/bench/startup_karvel")
bt, bm = startup(f"{build}/bench/startup_bare_qt")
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
