// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parts laid out on stock sheets of one size, as few as the nesting finds:
// each part a polygon that holds it, turned and mirrored where that nests
// it closer, dropped from the sheet's top right corner and pushed down and
// left until it meets the sheet's edge or another part (bottom-left fill).
// Parts keep a clearance from each other and a margin from the sheet's edges.

#include "geometry/point2d.h"
#include "pattern/choices.h"

#include <optional>
#include <vector>

using TPolygon = std::vector<TPoint2D>;  // closed, the last point not repeated

// A part as the nesting sees it: a polygon that holds its outline, kept
// inside the sheet's margin, and one that also holds what is drawn beyond
// the outline (marks), kept the clearance from other parts but free to lie
// in the margin.
struct TPart {
    TPolygon Body, Reach;
};

// Where a part goes: a point p of it to At + p, turned Angle radians
// counterclockwise about the origin after its x is negated where Mirrored.
struct TPlacement {
    int Sheet = 0;
    double Angle = 0;
    bool Mirrored = false;
    TPoint2D At{};
    TPoint2D Place(TPoint2D p) const;
};

// The point of the edge from a to b nearest to p.
TPoint2D NearestOnEdge(TPoint2D p, TPoint2D a, TPoint2D b);

// Whether p lies inside the polygon (even-odd).
bool InsidePolygon(TPoint2D p, const TPolygon& polygon);


// The smallest box that holds the polygon, turned whichever way the turns
// allow: its width, with any turn the longer side, and height.
struct TBoxSize {
    double Width = 0, Height = 0;
};
TBoxSize SmallestBox(const TPolygon& polygon, TPartTurns turns);

// How far the polygon, in its closest turn of those allowed, still stands
// out of the box (at most 0 where it fits).
double BoxOverrun(const TPolygon& polygon, double width, double height, TPartTurns turns);

// The parts on sheets width by height, each body inside margin of the
// sheet's edges and each reach clearance from every other part's, each
// lying as lie allows; the sheets in the order they are filled. Nothing
// when a part fits no sheet.
std::optional<std::vector<TPlacement>> LayOutParts(const std::vector<TPart>& parts, double width, double height,
                                                   double margin, double clearance, TLie lie);
