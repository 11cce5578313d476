// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Polygons of straight edges: an outline and the holes in it, each a ring
// of corners, closed, the last corner not repeated, either way round. The
// measures come from Boost.Geometry, which takes the rings as they are.

#include "geometry/point2d.h"

#include <cstddef>
#include <vector>

using TRing = std::vector<TPoint2D>;

struct TPolygon {
    TRing Outer;
    std::vector<TRing> Holes;
};

// The area inside the outline and outside the holes.
double Area(const TPolygon& polygon);

// Whether p lies inside the polygon or on its edges.
bool Covers(const TPolygon& polygon, TPoint2D p);

// How far p lies from the nearest edge of the outline or a hole, from
// inside or outside.
double DistanceToEdges(const TPolygon& polygon, TPoint2D p);

// The edge of the ring nearest to p: k for the edge from corner k to k + 1.
std::size_t NearestEdge(const TRing& ring, TPoint2D p);

// The least distance between the two polygons' areas: 0 where they touch,
// cross or one lies inside the other.
double Distance(const TPolygon& a, const TPolygon& b);

// Whether two edges of the ring that are not neighbours meet, or two
// neighbours overlap: an outline that folds over itself.
bool CrossesItself(const TRing& ring);

// The corners of the smallest convex ring that holds the points,
// counterclockwise.
TRing ConvexHull(const TRing& points);

// The ring with the fewest of its corners that keep every other within
// tolerance of the edge between the two kept either side (Douglas-Peucker).
TRing Simplified(const TRing& ring, double tolerance);
