#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the README's pictures of karvel-net's files (after a build): the PDF's
# first page, and SVGs and a DXF rendered to PNG. Needs rsvg-convert and
# pdftoppm (scripts/setup.sh); the DXF picture also needs python3-matplotlib.
set -euo pipefail
cd "$(dirname "$0")/.."
net="${1:-build}/bin/karvel-net"
out=docs
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

"$net" 71.8 224.1 53.8 --seam 10 --pdf "$tmp/net.pdf" >/dev/null
pdftoppm -r 60 -png -f 1 -l 1 -singlefile "$tmp/net.pdf" "$out/pdf-first-page"

svg() {  # name, then karvel-net's arguments
  local name=$1
  shift
  "$net" "$@" --svg "$tmp/$name.svg" >/dev/null
  rsvg-convert --dpi-x 40 --dpi-y 40 --background-color white "$tmp/$name.svg" -o "$out/$name.png"
}
svg pattern-tab 71.8 224.1 53.8 --seam 10
svg pattern-pieces 71.8 224.1 53.8 --pieces 4 --seam 8
svg pattern-cylinder 100 100 50 --pieces 3 --seam 5
svg pattern-thickness 0 100 60 --thickness 3 --measured inside --seam 6
svg pattern-eccentric 100 200 100 --offset 50 --bend-lines 8
svg pattern-elbow elbow 100 150 90 4 --seam 6
svg pattern-sheets 71.8 224.1 53.8 --seam 6 --pieces 8 --sheet A4
svg pattern-transition transition 600 400 300 500 --bend-lines 3
svg pattern-hopper hopper 600 400 200 150 500 --offset 100,50 --pieces 2 --seam 10

# The eccentric reducer a fabricator works from (the "after" pictures; the
# "before" ones are of the program before its drawing work).
reducer=(300 600 400 --offset 150 --pieces 2 --join lock --join-width 6 --notches 4 --bend-lines 8)
SOURCE_DATE_EPOCH=0 "$net" "${reducer[@]}" --svg "$tmp/reducer.svg" >/dev/null
rsvg-convert -w 1400 --background-color white "$tmp/reducer.svg" -o "$out/reducer-after.png"
SOURCE_DATE_EPOCH=0 "$net" "${reducer[@]}" --sheet 1250x2500 --pdf "$tmp/reducer.pdf" >/dev/null
pdftoppm -r 45 -png -f 3 -l 3 -singlefile "$tmp/reducer.pdf" "$out/sheet-page-after"

if /usr/bin/python3 -c "import ezdxf, matplotlib" 2>/dev/null; then
  "$net" 71.8 224.1 53.8 --thickness 1 --measured inside --pieces 3 --seam 8 --dxf "$tmp/net.dxf" >/dev/null
  /usr/bin/python3 - "$tmp/net.dxf" "$out/pattern-dxf.png" <<'PY'
import sys
import ezdxf
from ezdxf import recover
import matplotlib
matplotlib.use("Agg")
import matplotlib.pyplot as plt
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend

# The recovering loader decodes the \U+XXXX escapes of the Japanese labels.
doc, _ = recover.readfile(sys.argv[1])
fig = plt.figure(figsize=(12, 3.2), dpi=80)
ax = fig.add_axes([0, 0, 1, 1])
Frontend(RenderContext(doc), MatplotlibBackend(ax)).draw_layout(doc.modelspace())
fig.savefig(sys.argv[2], facecolor="white")
PY
fi
echo "pictures in $out/"
