// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern as a DXF drawing (AutoCAD 2000, AC1015) for laser, plasma and
// CNC cutters: true LINE and ARC entities in the input's unit ($INSUNITS
// says which), on the layers CUT, FOLD (dashed), MARKS and TEXT, each with
// its kind's colour, lineweight and linetype. The measurement table stands
// as TEXT beside the pattern, clear of every line. Texts are ASCII with
// \U+XXXX for every other character, so that they read the same whatever
// code page a reader assumes.

#include "pattern/length_unit.h"
#include "pattern/measurements.h"
#include "pattern/pattern_shape.h"

#include <QByteArray>
#include <vector>

// cutOnly keeps the CUT layer's entities alone. Raises EFCreateError when the
// temporary file the DXF library writes can't be made.
QByteArray DxfDocument(const TPatternShape& shape, const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit,
                       bool cutOnly);
