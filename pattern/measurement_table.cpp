// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/measurement_table.h"

namespace {
constexpr double kTableGap = 10;  // mm between the pattern and the table
}  // namespace

TBox TMeasurementTable::Extent() const
{
    TBox box;
    for (int i = 0; i < Lines.size(); ++i) {
        const TPoint2D at = Baseline(i);
        box.Add(TPoint2D{at.X + TextWidth(Lines[i], kTextSize), at.Y - kTextSize});
        box.Add(TPoint2D{at.X, at.Y + kTextSize});
    }
    return box;
}

TMeasurementTable MeasurementTable(const TPatternShape& shape, const std::vector<TMeasurementRow>& rows,
                                   const TLengthUnit& unit, const TReportFacts& facts)
{
    // The first baseline one line below the pattern's top.
    return {MeasurementReport(rows, unit, facts).split(u'\n', Qt::SkipEmptyParts),
            {shape.Extent.Right + kTableGap, shape.Extent.Top - TMeasurementTable::kLineHeight}};
}
