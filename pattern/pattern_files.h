// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern files of a derived cone, made in memory the same way for the
// command line and the window: the shape and the measurement table for the
// options, then each format's bytes. Everything here needs only QtCore; the
// PDF, which needs Qt Gui's fonts, is made by pages/pdf_pages.h.

#include "pattern/pattern_options.h"
#include "pattern/measurements.h"
#include "pattern/pattern_shape.h"

#include <QByteArray>

struct TPreparedPattern {
    std::vector<TMeasurementRow> Rows;
    TPatternShape Shape;
    bool Cylinder = false;
    bool TurnedOver = false;  // the top was the larger: the same pattern as the cone turned over
    bool Eccentric = false;  // an offset or a sloped end
    bool Offset = false, Sloped = false;
    bool Elbow = false;
    bool SeamPoint = false;  // the shortest generator, on the seam, is no longer than kPointSeam
    double TypedTop = 0, TypedBottom = 0;  // the diameters as typed, the top the larger when turned over
    QStringList TitleBlock;  // the drawing's, pattern/title_block.h
    std::vector<TBendLine> BendLines;
    std::optional<TSheetUse> Sheets;  // how the parts lie on the stock sheets, when one is chosen
    TReportFacts Facts() const;
    TPartKind Kind() const;
    // What the pattern is of, in Japanese and, after an ideographic space, English.
    QString Title() const { return PartKindName(Kind()).Title; }
};

QByteArray PatternSvg(const TPreparedPattern& pattern, const TPatternOptions& options);
QByteArray PatternDxf(const TPreparedPattern& pattern, const TPatternOptions& options);
