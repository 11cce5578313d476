// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pattern files of a derived cone, made in memory the same way for the
// command line and the window: the shape and the measurement table for the
// options, then each format's bytes. Everything here needs only QtCore; the
// PDF, which needs Qt Gui's fonts, is made by pages/pdf_pages.h.

#include "cone/elbow.h"
#include "cone/frustum.h"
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

// The pattern of the cone typed as cone's AD, BC and MN (each at least 0,
// not both diameters 0). A top larger than the bottom gives the pattern of
// the cone turned over, equal diameters a cylinder's rectangle; the window
// never asks for either. Raises the platform's errors of the arithmetic
// (EInvalidOp for a cone of height 0, EOverflow) and EPatternRejected for a
// pattern that can't be made as asked (a tab that does not fit, a thickness
// that leaves no middle surface or meets a height of 0, too many pieces).
// An offset in the options moves the top's centre off the bottom's along
// +x: an eccentric cone (cone/eccentric.h), the same turned over where the
// top is the larger.
TPreparedPattern PreparePattern(const TFrustum& cone, const TPatternOptions& options);

// A segmented elbow's gores (cone/elbow.h), each whole, numbered, the seam
// on the throat or, with the seam on the longest generator, the heel.
// EPatternRejected for an elbow that can't be made: a radius under half the
// diameter, an angle beyond 0 to 180, too few gores for the angle, options
// that are not an elbow's.
TPreparedPattern PrepareElbow(const TElbow& elbow, const TPatternOptions& options);

QByteArray PatternSvg(const TPreparedPattern& pattern, const TPatternOptions& options);
QByteArray PatternDxf(const TPreparedPattern& pattern, const TPatternOptions& options);
