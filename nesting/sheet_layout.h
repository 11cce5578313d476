// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Parts laid out on stock sheets of one size, as few as the nesting finds:
// each part a polygon that holds it, turned and mirrored where that nests
// it closer. Each part in turn goes where the parts before it leave room
// (nesting/no_fit_polygons.h) with the centre of its box lowest, then
// leftmost, and is pushed down and left until it meets the sheet's margin
// or another part; the parts' order and turns are searched for fewer
// sheets. Parts keep a
// clearance from each other and a margin from the sheet's edges. The
// bottom-left fill, each part dropped from the sheet's top right corner and
// pushed down and left, is kept where it does better.

#include "geometry/polygon.h"
#include "pattern/choices.h"

#include <optional>
#include <vector>

// A part as the nesting sees it: a polygon that holds its outline, kept
// inside the sheet's margin, and one that also holds what is drawn beyond
// the outline (marks), kept the clearance from other parts but free to lie
// in the margin.
struct TPart {
    TRing Body, Reach;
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

// The smallest box that holds the polygon, turned whichever way the turns
// allow: its width, with any turn the longer side, and height.
struct TBoxSize {
    double Width = 0, Height = 0;
};
TBoxSize SmallestBox(const TRing& polygon, TPartTurns turns);

// How far the polygon, in its closest turn of those allowed, still stands
// out of the box (at most 0 where it fits).
double BoxOverrun(const TRing& polygon, double width, double height, TPartTurns turns);

// The search counts its work in tries, not seconds, so that it lays the
// same parts out the same on any machine, however fast: a try is one way
// of a part looked for a place among the parts on a sheet, and a no-fit
// polygon made counts as kNoFitTries. A nominal machine does
// kTriesPerSecond; this project's does about twice as many.
inline constexpr long kNoFitTries = 25;
inline constexpr long kTriesPerSecond = 20000;

// The parts on sheets width by height, each body inside margin of the
// sheet's edges and each reach clearance from every other part's, each
// lying as lie allows; the sheets in the order they are filled. The search
// of orders and turns ends after the tries given, or once the sheets are as
// few as the parts' area allows; as a safety stop only, should a machine be
// far slower than the nominal, it also ends after thirty times the seconds the
// tries stand for, and the layout may then differ from another machine's.
// Nothing when a part fits no sheet.
std::optional<std::vector<TPlacement>> LayOutParts(const std::vector<TPart>& parts, double width, double height,
                                                   double margin, double clearance, TLie lie, long tries);
