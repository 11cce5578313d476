#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds KarvelP and starts it. Without a display it
# runs the program on a virtual one, saves a screenshot of the window once the
# first picture is drawn, and says where the file is.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" build

if [[ -n "${DISPLAY:-}" ]] && xdpyinfo >/dev/null 2>&1; then
  exec "$root/build/bin/KarvelP"
fi

shot="$root/build/KarvelP-screenshot.png"
bash "$root/scripts/screenshot.sh" "$root/build/bin/KarvelP" "$shot"
echo "No display here: KarvelP ran on a virtual display. Screenshot: $shot"
