// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/measurement_table.h"

namespace {
// Sets the report's lines and the title block to the right of the pattern and finds the room they
// take. The boxes are worked out anew from the lines and the first baseline at each call.
constexpr double kTableGap = 10;  // mm between the pattern and the table
}  // namespace

namespace {
// Grows the box by one text size below and above the baseline: a baseline at 100 covers 96.5 to
// 103.5.
void AddLine(TBox& box, TPoint2D baseline, const QString& text)
{
    box.Add(TPoint2D{baseline.X + TextWidth(text, TMeasurementTable::kTextSize), baseline.Y - TMeasurementTable::kTextSize});
    box.Add(TPoint2D{baseline.X, baseline.Y + TMeasurementTable::kTextSize});
}
}  // namespace

TBox TMeasurementTable::TitleFrame() const
{
    TBox box;
    for (int i = 0; i < Title.size(); ++i)
        AddLine(box, TitleBaseline(i), Title[i]);
    // Widened at the sides only, and not without a title, so that an empty box stays empty.
    if (!Title.isEmpty())
        box = {box.Left - 2, box.Right + 2, box.Bottom, box.Top};
    return box;
}

TBox TMeasurementTable::Extent() const
{
    TBox box = TitleFrame();
    for (int i = 0; i < Lines.size(); ++i)
        AddLine(box, Baseline(i), Lines[i]);
    return box;
}

// A pattern whose right edge is 200 and top 150 has its first baseline at (210, 145).
TMeasurementTable MeasurementTable(const TPatternShape& shape, const std::vector<TMeasurementRow>& rows,
                                   const TLengthUnit& unit, const TReportFacts& facts, TLanguage language)
{
    // The first baseline one line below the pattern's top.
    TMeasurementTable table{DrawingReport(rows, unit, facts, language),
                            {shape.Extent.Right + kTableGap, shape.Extent.Top - TMeasurementTable::kLineHeight}};
    table.Title = facts.TitleBlock;
    return table;
}
