// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A part's pattern as the files are made of it, in memory, the same way for
// the command line and the window: what the part is, its pieces and its
// measurement rows (shapes/prepare.h), then each format's bytes. Everything here needs only QtCore; the
// PDF, which needs Qt Gui's fonts, is made by pages/pdf_pages.h.

#include "pattern/pattern_options.h"
#include "pattern/measurements.h"
#include "pattern/pattern_shape.h"

#include <QByteArray>

struct TPreparedPattern {
    std::vector<TMeasurementRow> Rows;
    TPatternShape Shape;
    TPartKind Kind = TPartKind::Frustum;
    QStringList Notes;  // what the report says of the part before its numbers
    bool TurnedOver = false;  // the top was the larger: the same pattern as the cone turned over
    bool SeamPoint = false;  // the shortest generator, on the seam, is no longer than kPointSeam
    QStringList TitleBlock;  // the drawing's, pattern/title_block.h
    std::vector<TBendLine> BendLines;
    std::optional<TSheetUse> Sheets;  // how the parts lie on the stock sheets, when one is chosen
    QString Join;  // the join's name where it is no glue tab
    TReportFacts Facts() const { return {Kind, Notes, TurnedOver, SeamPoint, TitleBlock, BendLines, Sheets, Join}; }
    // What the pattern is of, in Japanese and, after an ideographic space, English.
    QString Title() const { return PartKindName(Kind).Title; }
};

QByteArray PatternSvg(const TPreparedPattern& pattern, const TPatternOptions& options);
QByteArray PatternDxf(const TPreparedPattern& pattern, const TPatternOptions& options);
