// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A smooth curve as arcs a cutter follows as one contour: biarcs, pairs of
// arcs that meet tangent to each other and to the curve at both ends, on
// spans halved until every span keeps within the tolerance of the curve.

#include "geometry/segment.h"

#include <functional>

using TCurvePoint = std::function<TPoint2D(double)>;

// The curve from t0 to t1 (either way), given its point and its unit
// tangent towards a greater t, as arcs (lines where it runs straight), each
// marked Fitted; within tolerance (mm) of the curve at five points of every
// span.
std::vector<TSegment> FittedArcs(const TCurvePoint& point, const TCurvePoint& tangent, double t0, double t1,
                                 double tolerance);
