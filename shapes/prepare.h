// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A part's pattern prepared from it and the options, the same way for every
// shape family: the measurement rows, the pieces at true size (as many as
// asked, or as the stock sheet needs), the bend lines and the title block.

#include "pattern/pattern_files.h"
#include "shapes/shape_recipe.h"
#include "surface/elbow.h"
#include "surface/frustum.h"

// EPatternRejected for a pattern that can't be made as asked: a tab that
// does not fit, too many pieces, a sheet that holds no piece, lines beyond
// the reach of the drawing's numbers.
TPreparedPattern PreparePart(const TShapePart& part, const TPatternOptions& options);

// The pattern of the cone typed as cone's AD, BC and MN (each at least 0,
// not both diameters 0): ConePart's, prepared. A top larger than the bottom
// gives the pattern of the cone turned over, equal diameters a cylinder's
// rectangle. Raises the platform's errors of the arithmetic (EInvalidOp for
// a cone of height 0, EOverflow) and EPatternRejected.
TPreparedPattern PreparePattern(const TFrustum& cone, const TPatternOptions& options);

// A segmented elbow's gores: ElbowPart's, prepared.
TPreparedPattern PrepareElbow(const TElbow& elbow, const TPatternOptions& options);
