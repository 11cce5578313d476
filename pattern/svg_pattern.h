#pragma once
// The pattern as an SVG drawing at true size: width, height and viewBox in
// millimetres; the cut line one closed path with real arcs, the glue tab its
// own outline, construction lines and texts in their own groups.

#include "pattern/measurements.h"
#include "pattern/pattern_shape.h"

#include <QString>
#include <vector>

QString SvgPattern(const TPatternShape& shape, const std::vector<TMeasurementRow>& rows);

// Raises EFCreateError when the file cannot be written whole.
void WriteSvgPattern(const QString& fileName, const TPatternShape& shape, const std::vector<TMeasurementRow>& rows);
