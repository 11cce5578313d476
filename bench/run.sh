#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the benchmarks and the start-up comparisons and prints one table of
# ratios, each measured within this run, then the nesting's table and the
# limits' worst cases. Usage: bench/run.sh [build-folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
export QT_QPA_PLATFORM=offscreen
runs=9

json="$(mktemp)"
pdf="$(mktemp --suffix=.pdf)"
patterns="$(mktemp)"
pictures="$(mktemp)"
trap 'rm -f "$json" "$pdf" "$patterns" "$pictures"' EXIT
"$build/bench/bench_draw" --benchmark_repetitions=$runs --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$json" 2>/dev/null
"$build/bench/bench_pattern" --benchmark_repetitions=$runs --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$patterns" 2>/dev/null
"$build/bench/bench_picture" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=json >"$pictures" 2>/dev/null

python3 - "$json" "$build" "$runs" "$pdf" "$patterns" "$pictures" <<'PY'
import json, os, signal, statistics, subprocess, sys, tempfile, time

build, runs, pdf = sys.argv[2], int(sys.argv[3]), sys.argv[4]
med = {b["run_name"]: b for f in (sys.argv[1], sys.argv[5], sys.argv[6]) for b in json.load(open(f))["benchmarks"]
       if b.get("aggregate_name") == "median"}

# Every program runs on one and the same processor: left free to spread, the
# runs of either program on a shared virtual machine fall into two clusters
# far apart, and medians jump between them. The script pins itself and the
# programs inherit it: pinning each child as it starts (preexec_fn) would fork
# the whole interpreter instead of a light vfork, some 15 ms more for every
# start, the same for the program and its yardstick, so that every ratio
# would move towards 1.
os.sched_setaffinity(0, {min(os.sched_getaffinity(0))})

def kib(pid, file, field):
    """A "Field:   N kB" line of a file of /proc/PID."""
    with open(f"/proc/{pid}/{file}") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    sys.exit(f"no {field} line in /proc/{pid}/{file}")

def run(*argv, first_picture=False):
    """Seconds and standard output of one process. With first_picture
    the program stops itself at its first picture (first_picture.h): the time
    runs to there, and its peak and anonymous resident KiB of that moment come
    third and fourth; else the time runs to the process's end."""
    start = time.perf_counter()
    p = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    memory = (None, None)
    if first_picture:
        _, status = os.waitpid(p.pid, os.WUNTRACED)
        seconds = time.perf_counter() - start
        if not os.WIFSTOPPED(status):
            sys.exit(f"{argv[0]} ended before its first picture")
        memory = kib(p.pid, "status", "VmHWM"), kib(p.pid, "smaps_rollup", "Anonymous")
        os.kill(p.pid, signal.SIGCONT)
    out = p.stdout.read()
    _, status, _ = os.wait4(p.pid, 0)
    if not first_picture:
        seconds = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{' '.join(argv)} failed")
    return (seconds, out) + memory

def peak_kib(*argv):
    """Peak resident KiB of one whole process. Not the rusage of a child of
    this script: the kernel starts a child's peak at the resident size of the
    forked script, some 10 MiB, more than a small program ever reaches. A
    child of /usr/bin/time starts from that small program's size instead."""
    with tempfile.NamedTemporaryFile("r") as report:
        subprocess.run(["/usr/bin/time", "-f", "%M", "-o", report.name, *argv], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return int(report.read())

# The programs take turns, so that all see the same machine; medians.
cone = ("71.8", "224.1", "53.8")
karvel_net = (f"{build}/bin/karvel-net", *cone)
bare_core = (f"{build}/bench/startup_bare_core",)
measures = {
    "karvel": lambda: run(f"{build}/bench/startup_karvel", first_picture=True),
    "bare_qt": lambda: run(f"{build}/bench/startup_bare_qt", first_picture=True),
    "json": lambda: run(*karvel_net, "--json"),
    "bare_core": lambda: run(*bare_core),
    "json_peak": lambda: peak_kib(*karvel_net, "--json"),
    "bare_core_peak": lambda: peak_kib(*bare_core),
    "pdf": lambda: run(*karvel_net, "--pdf", pdf),
}
samples = {name: [] for name in measures}
for _ in range(2 * runs + 1):
    for name, measure in measures.items():
        samples[name].append(measure())

def median(name, field=None):
    return statistics.median(s if field is None else s[field] for s in samples[name])

t, peak, anon = 0, 2, 3
width, height = map(int, samples["karvel"][0][1].split())
bitmap_kib = width * height * 4 / 1024

rows = [
    ("Draw command 1735x1000 / one fill of the bitmap", med["BM_DrawCommand/1735/1000/manual_time"]["x_fill"], "<=", 5),
    ("Draw command 3840x2160 / one fill of the bitmap", med["BM_DrawCommand/3840/2160/manual_time"]["x_fill"], "<=", 3),
    ("Flood fill of the band, million pixels/s", med["BM_FloodFillOfTheBand/1735/1000"]["px_per_s"] / 1e6, ">=", 1000),
    ("Figure texts (16 TextAt) / one fill of the bitmap", med["BM_FigureTexts/manual_time"]["x_fill"], None, None),
    ("Start-up to first picture / bare Qt window", median("karvel", t) / median("bare_qt", t), "<=", 1.15),
    ("Anonymous memory at the first picture above the bare Qt window / bitmap bytes",
     (median("karvel", anon) - median("bare_qt", anon)) / bitmap_kib, "<=", 1.5),
    ("Peak memory to the first picture above the bare Qt window / bitmap bytes",
     (median("karvel", peak) - median("bare_qt", peak)) / bitmap_kib, None, None),
    ("karvel-net --json / bare core program, time", median("json", t) / median("bare_core", t), "<=", 1.2),
    ("karvel-net --json / bare core program, peak memory", median("json_peak") / median("bare_core_peak"), "<=", 1.2),
    ("karvel-net --pdf, ms", median("pdf", t) * 1000, None, None),
    ("Eccentric cone's DXF / the right cone's, 100 200 100 offset 50",
     med["BM_PatternDxf/50"]["real_time"] / med["BM_PatternDxf/0"]["real_time"], "<=", 1.5),
    ("Pipe branch's DXF, 100 on 200 at 45 degrees / the eccentric cone's, 100 200 100 offset 50",
     med["BM_BranchDxf"]["real_time"] / med["BM_PatternDxf/50"]["real_time"], "<=", 1.5),
    ("Transition 600x400 to 300, 500 high, developed / the eccentric cone 600 to 300 offset 100's",
     med["BM_TransitionDevelopment"]["real_time"] / med["BM_EccentricDevelopment"]["real_time"], None, None),
    ("Keystroke to preview and picture repainted, 1280x800, elbow of 360 gores, ms",
     med["BM_KeystrokeToPicture/elbow360"]["real_time"], "<=", 50),
    ("  of which the pattern alone, ms", med["BM_Pattern/elbow360"]["real_time"], None, None),
    ("  of which the picture of the part alone, ms", med["BM_Picture/elbow360"]["real_time"], None, None),
    ("Keystroke to preview and picture repainted, 1280x800, hopper 300/2400/1500 offset 500, ms",
     med["BM_KeystrokeToPicture/hopper"]["real_time"], "<=", 50),
]

def verdict(value, op, bound):
    if op is None:
        return "-"
    return "met" if (value <= bound if op == "<=" else value >= bound) else "not met"

w = max(len(row[0]) for row in rows)
print(f"| {'Measure':<{w}} |   median | goal    | verdict |")
print(f"|{'-' * (w + 2)}|----------|---------|---------|")
for name, value, op, bound in rows:
    goal = f"{op} {bound:g}" if op else "-"
    print(f"| {name:<{w}} | {value:>8.2f} | {goal:<7} | {verdict(value, op, bound):<7} |")
print(f"\nstart-up {median('karvel', t) * 1000:.0f} ms against {median('bare_qt', t) * 1000:.0f} ms; "
      f"anonymous memory at the first picture {median('karvel', anon) / 1024:.1f} MiB against "
      f"{median('bare_qt', anon) / 1024:.1f} MiB, bitmap {width}x{height} = {bitmap_kib / 1024:.1f} MiB; "
      f"peak memory up to the first picture {median('karvel', peak) / 1024:.1f} MiB against {median('bare_qt', peak) / 1024:.1f} MiB")
print(f"karvel-net --json {median('json', t) * 1000:.0f} ms against {median('bare_core', t) * 1000:.0f} ms, "
      f"peak memory {median('json_peak') / 1024:.1f} MiB against {median('bare_core_peak') / 1024:.1f} MiB")
PY

# The nesting on stock sheets: sheets against the area bound, time against
# the same pattern without a sheet.
echo
"$build/bench/bench_nesting"

# A job's parts nested together: sheets against each part alone and the area
# bound, time against nesting the parts alone.
echo
"$build/bench/bench_job"

# karvel-net at its limits: each worst case's time and peak memory against
# the bound.
echo
"$build/bench/bench_limits"
