// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern as a DXF drawing (AutoCAD 2000, AC1015) for laser, plasma and
// CNC cutters: true LINE and ARC entities in the input's unit ($INSUNITS
// says which), on the layers CUT, FOLD (dashed), MARKS, BEND (dashed), TEXT, SHEET and
// TITLE, each with
// its kind's colour, lineweight and linetype. The measurement table stands
// as TEXT beside the pattern, clear of every line. Texts are ASCII with
// \U+XXXX for every other character, so that they read the same whatever
// code page a reader assumes.

#include "pattern/length_unit.h"
#include "pattern/measurements.h"
#include "pattern/pattern_shape.h"

#include <QByteArray>
#include <vector>

// cutOnly keeps the CUT layer's entities alone; the words are in language. Made in memory (see
// dxf_memory_writer.h): nothing touches a disk before it is saved.
QByteArray DxfDocument(const TPatternShape& shape, const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit,
                       const TReportFacts& facts, bool cutOnly,
                       TLanguage language = TLanguage::Both);
