// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A pattern fitted to the stock sheets the user has: the fewest equal pieces
// each of which fits one sheet, laid out on as few sheets as the nesting
// finds (nesting/sheet_layout.h), the sheets side by side.

#include "pattern/measurements.h"
#include "pattern/pattern_options.h"
#include "pattern/pattern_shape.h"
#include "nesting/sheet_layout.h"

#include <functional>

// The piece as the nesting sees it: its cut outline as chords within
// tolerance (mm), and the same with the marks that stand out of it, which
// must not lie on another part.
TPart PartOf(const TPiece& piece, double tolerance);

// Pieces beyond the fewest that fit whose sheets are weighed against theirs.
inline constexpr int kMorePieces = 4;

// shapeOf(n) makes the pattern in n pieces, or says why it cannot; the fewest from least to most
// whose every piece fits the options' sheet, with its glue tab, turned as
// the options allow, and up to kMorePieces more (none past a count on one
// sheet) are laid out on sheets; the
// count on the fewest sheets (the fewest pieces among them, or the fewest
// pieces where the options prefer) is kept, and use says how. The nesting
// searches for the options' seconds at the nominal rate, shared among the
// counts. Some piece holds a straight edge shortest mm long however many
// there are. EPatternRejected for the sheet when even most pieces do not
// fit, naming the sheet that would hold one, or that edge when it is longer
// than the sheet's diagonal; shapeOf's own refusal of a count that must be
// made (least, or one between two that fit) is raised as it is.
TPatternShape FitToSheets(const std::function<TMadeShape(int)>& shapeOf, int least, int most, double shortest,
                          const TPatternOptions& options, TSheetUse& use);

// Pieces of any patterns, each whole, laid out together on the options'
// sheets, as few as the nesting finds in the options' seconds at the nominal
// rate, the sheets side by side; use says how. EPatternRejected for the
// sheet when a piece fits none, naming the sheet that would hold it.
TPatternShape NestPieces(const std::vector<TPiece>& pieces, const TPatternOptions& options, TSheetUse& use);

// The largest bottom diameter, in the options' unit to decimals places
// (rounded down), whose pattern shapeWith(diameter) fits the options' sheet
// in one piece; shapeWith refuses a diameter that makes no pattern, which
// then does not fit. 0 when even the smallest step does not fit.
double LargestOnSheet(const std::function<TMadeShape(double)>& shapeWith, int decimals,
                      const TPatternOptions& options);
