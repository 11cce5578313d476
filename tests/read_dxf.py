# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads a DXF file with ezdxf, a reader of its own, and prints as JSON what
the pattern tests compare: what the audit found and mended, the header's units, the
layers and every entity of the model space, each with the look it is drawn
in; a LWPOLYLINE also with its vertices and bulges and with the lines and
arcs ezdxf makes of it (its own colour, lineweight and linetype, or its layer's where it says
BYLAYER). Texts come with their \\U+XXXX escapes decoded the way ezdxf's
recovering loader decodes them.

Usage: /usr/bin/python3 read_dxf.py FILE
"""
import json
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()


def point(v):
    return [v.x, v.y]


# The linetype's dash and gap lengths (gaps negative); none for a solid line.
def dashes(name):
    if name not in doc.linetypes:
        return []
    return [tag.value for tag in doc.linetypes.get(name).pattern_tags.tags if tag.code == 49]


BYLAYER_COLOR, BYLAYER_LINEWEIGHT = 256, -1


def look(e):
    layer = doc.layers.get(e.dxf.layer)
    color, lineweight, linetype = e.dxf.color, e.dxf.lineweight, e.dxf.linetype
    return {"color": layer.dxf.color if color == BYLAYER_COLOR else color,
            "lineweight": layer.dxf.lineweight if lineweight == BYLAYER_LINEWEIGHT else lineweight,
            "dashes": dashes(layer.dxf.linetype if linetype.upper() == "BYLAYER" else linetype)}


def entity(e):
    out = {"type": e.dxftype(), "layer": e.dxf.layer, "look": look(e)}
    if e.dxftype() == "LINE":
        out.update(start=point(e.dxf.start), end=point(e.dxf.end))
    elif e.dxftype() in ("ARC", "CIRCLE"):
        out.update(center=point(e.dxf.center), radius=e.dxf.radius)
        if e.dxftype() == "ARC":
            out.update(start_angle=e.dxf.start_angle, end_angle=e.dxf.end_angle)
    elif e.dxftype() == "LWPOLYLINE":
        out.update(closed=e.closed, points=[[x, y, b] for x, y, b in e.get_points("xyb")],
                   parts=[entity(part) for part in e.virtual_entities()])
    elif e.dxftype() == "TEXT":
        out.update(text=ezdxf.decode_dxf_unicode(e.dxf.text), insert=point(e.dxf.insert),
                   align_point=point(e.dxf.get("align_point", e.dxf.insert)), height=e.dxf.height,
                   halign=e.dxf.halign, valign=e.dxf.valign, rotation=e.dxf.rotation)
    return out


json.dump({
    "version": doc.dxfversion,
    "auditErrors": [str(error.message) for error in auditor.errors],
    "auditFixes": [str(fix.message) for fix in auditor.fixes],
    "insunits": doc.header.get("$INSUNITS", 0),
    "layers": {layer.dxf.name: {"color": layer.dxf.color, "dashes": dashes(layer.dxf.linetype)}
               for layer in doc.layers},
    "entities": [entity(e) for e in doc.modelspace()],
}, sys.stdout, ensure_ascii=False, indent=1)
