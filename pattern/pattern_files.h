#pragma once
// The pattern files of a derived cone, made in memory the same way for the
// command line and the window: the shape and the measurement table for the
// options, then each format's bytes.

#include "cone/frustum.h"
#include "pattern/length_unit.h"
#include "pattern/measurements.h"
#include "pattern/pattern_shape.h"
#include "pattern/pdf_pattern.h"

#include <QByteArray>
#include <QPageSize>

struct TPatternOptions {
    TLengthUnit Unit = *LengthUnitNamed(QStringLiteral("mm"));
    QPageSize Paper = *PaperNamed(QStringLiteral("A4"));
    double Seam = 0;  // the glue tab's width in Unit, 0 for none
    bool CutOnly = false;
};

struct TPreparedPattern {
    std::vector<TMeasurementRow> Rows;
    TPatternShape Shape;
};

// Raises EOverflow for a pattern beyond the doubles and EPatternRejected for
// one that can't be made as asked (a tab that does not fit, a negative tab).
TPreparedPattern PreparePattern(const TFrustum& cone, const TPatternOptions& options);

// The PDF's pages laid out; EPatternRejected when they would be too many.
TPdfContent PdfContent(const TPreparedPattern& pattern, const TPatternOptions& options);

QByteArray PatternSvg(const TPreparedPattern& pattern, const TPatternOptions& options);
