#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time from its seed
# corpus. Usage: scripts/fuzz.sh [seconds per target, default 60]
# KARVEL_FUZZ_SEED picks the random sequence (default 1, so that a run can be
# repeated; 0 lets libFuzzer choose).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
cd "$root"
CC=clang CXX=clang++ bash scripts/build.sh build-fuzz -DKARVEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=0
for target in text_to_float draw_command karvel_net; do
  corpus="$(mktemp -d)"
  cp fuzz/corpus/$target/* "$corpus/"
  log="build-fuzz/fuzz_$target.log"
  echo "Fuzzing $target for $seconds s"
  # A fault leaves its input in build-fuzz/ as crash-* or timeout-*, to become
  # a row of the ordinary tests. An input may take seconds under the
  # sanitizers (a strip of a sheet nested with a hundred slivers takes 7 s):
  # a hang is what the timeout is for.
  if (cd build-fuzz && ./fuzz/fuzz_$target -seed="${KARVEL_FUZZ_SEED:-1}" -max_total_time="$seconds" -max_len=4096 -timeout=30 \
        -print_final_stats=1 "$corpus" >"fuzz_$target.log" 2>&1); then
    grep -E "^stat::(number_of_executed_units|new_units_added)" "$log" || true
  else
    echo "fuzz_$target found a fault:" >&2
    grep -E "ERROR|SUMMARY|Test unit written|#[0-9]+ 0x" "$log" | head -20 >&2
    failed=1
  fi
  rm -rf "$corpus"
done
exit $failed
