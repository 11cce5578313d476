// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measurement table as the SVG and the DXF write it: the report's lines,
// its notes, bend lines and sheets included, left-aligned to the right of
// the pattern, clear of every line of it.

#include "pattern/measurements.h"
#include "pattern/pattern_shape.h"

#include <QStringList>

struct TMeasurementTable {
    static constexpr double kTextSize = 3.5;    // mm, the letters' height
    static constexpr double kLineHeight = 5;    // mm from one baseline to the next
    QStringList Lines;
    TPoint2D FirstBaseline;  // where the first line starts
    TPoint2D Baseline(int line) const { return {FirstBaseline.X, FirstBaseline.Y - kLineHeight * line}; }
    // The title block, framed below the lines: its line i's baseline is
    // Baseline(Lines.size() + 1 + i).
    QStringList Title;
    TPoint2D TitleBaseline(int line) const { return Baseline(int(Lines.size()) + 1 + line); }
    TBox TitleFrame() const;  // empty without a title block
    // Room enough for every line and the frame, whatever the font; empty
    // without lines.
    TBox Extent() const;
};

// The lines in the language (DrawingReport), the title block as the facts have it.
TMeasurementTable MeasurementTable(const TPatternShape& shape, const std::vector<TMeasurementRow>& rows,
                                   const TLengthUnit& unit, const TReportFacts& facts, TLanguage language);
