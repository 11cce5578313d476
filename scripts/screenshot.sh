#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# screenshot.sh PROGRAM OUTPUT.png [WIDTHxHEIGHT]
# Runs PROGRAM on a new virtual X display with a window manager, waits until
# its first picture is on the screen (yellow pixels appear) and saves a
# screenshot of the whole screen.
set -euo pipefail
program="$1"
out="$2"
size="${3:-1280x800}"

tmp="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the pipe.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 "${size}x24" -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 -u "$fd" display
export DISPLAY=":$display"
openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
sleep 1
"$program" >"$tmp/program.log" 2>&1 &
pids+=($!)

for _ in $(seq 1 100); do
  sleep 0.2
  import -window root "$tmp/shot.png" 2>/dev/null || continue
  yellow=$(convert "$tmp/shot.png" -fill black +opaque "rgb(255,255,0)" -fill white -opaque "rgb(255,255,0)" \
    -format "%[fx:mean*w*h]" info:)
  if [[ "${yellow%.*}" -gt 100 ]]; then
    sleep 0.3
    import -window root "$out"
    exit 0
  fi
done
echo "The program drew no picture within 20 seconds; see $tmp/program.log" >&2
cat "$tmp/program.log" >&2
exit 1
