// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shape's pattern prepared from its numbers and the options: the
// measurement rows, the pieces at true size, the bend lines, the sheets.

#include "pattern/pattern_files.h"
#include "surface/elbow.h"
#include "surface/frustum.h"

// The pattern of the cone typed as cone's AD, BC and MN (each at least 0,
// not both diameters 0). A top larger than the bottom gives the pattern of
// the cone turned over, equal diameters a cylinder's rectangle; the window
// never asks for either. Raises the platform's errors of the arithmetic
// (EInvalidOp for a cone of height 0, EOverflow) and EPatternRejected for a
// pattern that can't be made as asked (a tab that does not fit, a thickness
// that leaves no middle surface or meets a height of 0, too many pieces).
// An offset in the options moves the top's centre off the bottom's along
// +x: an eccentric cone (surface/eccentric.h), the same turned over where the
// top is the larger.
TPreparedPattern PreparePattern(const TFrustum& cone, const TPatternOptions& options);

// A segmented elbow's gores (surface/elbow.h), each whole, numbered, the seam
// on the throat or, with the seam on the longest generator, the heel.
// EPatternRejected for an elbow that can't be made: a radius under half the
// diameter, an angle beyond 0 to 180, too few gores for the angle, options
// that are not an elbow's.
TPreparedPattern PrepareElbow(const TElbow& elbow, const TPatternOptions& options);

