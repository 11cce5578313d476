// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern as an SVG drawing at true size: width, height and viewBox in
// millimetres, one layer for each kind of line (cut, fold, marks, bend, text,
// sheet, title) as a
// group with its id, Inkscape label and the kind's look, arcs as real arcs
// of at most a quarter turn each (so that no renderer drops a nearly full
// circle), every coordinate to 0.1 µm. The measurement table stands beside
// the pattern, clear of every line.

#include "pattern/length_unit.h"
#include "pattern/measurements.h"
#include "pattern/pattern_shape.h"

#include <QString>
#include <vector>

// cutOnly keeps the cut lines alone, for a laser or a plotter; the words are
// in language.
QString SvgDocument(const TPatternShape& shape, const std::vector<TMeasurementRow>& rows, const TLengthUnit& unit,
                    const TReportFacts& facts, bool cutOnly,
                    TLanguage language = TLanguage::Both);
