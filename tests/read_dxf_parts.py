# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a pattern's DXF with ezdxf and prints as JSON the parts as a cutter
sees them: the CUT layer's lines, arcs and polylines flattened by ezdxf
(within 0.001 drawing units of each curve) and joined end to end into
closed outlines, the MARKS layer's lines, each as its two ends, and the
SHEET layer's lines joined the same way, each sheet given as its box.
Points in the drawing's units.

Usage: /usr/bin/python3 read_dxf_parts.py FILE
"""
import json
import sys

import ezdxf
from ezdxf import path

doc = ezdxf.readfile(sys.argv[1])


def pieces(layer):
    out = []
    for e in doc.modelspace():
        if e.dxf.layer == layer and e.dxftype() in ("LINE", "ARC", "LWPOLYLINE"):
            out.append([(v.x, v.y) for v in path.make_path(e).flattening(0.001)])
    return out


def near(a, b):
    return abs(a[0] - b[0]) < 1e-6 and abs(a[1] - b[1]) < 1e-6


def loops(layer):
    """Chains open pieces end to end (either way round) until each closes."""
    rest = pieces(layer)
    closed = []
    while rest:
        loop = rest.pop(0)
        while not near(loop[0], loop[-1]):
            for i, p in enumerate(rest):
                if near(p[0], loop[-1]):
                    loop += p[1:]
                elif near(p[-1], loop[-1]):
                    loop += p[-2::-1]
                else:
                    continue
                rest.pop(i)
                break
            else:
                raise SystemExit("an open outline on layer " + layer)
        closed.append(loop[:-1])
    return closed


def box(loop):
    xs, ys = [p[0] for p in loop], [p[1] for p in loop]
    return [min(xs), min(ys), max(xs), max(ys)]


json.dump({"parts": loops("CUT"), "marks": pieces("MARKS"), "sheets": [box(loop) for loop in loops("SHEET")]}, sys.stdout)
