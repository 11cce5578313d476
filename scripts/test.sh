#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: once in an optimised
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer, where
# any report fails the run; then fuzzes the conversion and the draw command
# for a bounded time (KARVEL_FUZZ_SECONDS per target, default 60).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
bash scripts/setup.sh

bash scripts/build.sh build
(cd build && ctest --output-on-failure -j2)

# Optimised as the program is: Boost.Geometry's and Clipper's templates,
# which the nesting and the labels run in loops, take some thirty times as
# long unoptimised, and the window's tests wait on them.
bash scripts/build.sh build-sanitize -DKARVEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd build-sanitize && ctest --output-on-failure -j2)
bash scripts/fuzz.sh "${KARVEL_FUZZ_SECONDS:-60}"
