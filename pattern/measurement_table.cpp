#include "pattern/measurement_table.h"

namespace {
constexpr double kTableGap = 10;  // mm between the pattern and the table
}  // namespace

TMeasurementTable MeasurementTable(const TPatternShape& shape, const std::vector<TMeasurementRow>& rows,
                                   const TLengthUnit& unit)
{
    // The first baseline one line below the pattern's top.
    return {MeasurementReport(rows, unit).split(u'\n', Qt::SkipEmptyParts),
            {shape.Extent.Right + kTableGap, shape.Extent.Top - TMeasurementTable::kLineHeight}};
}
