#pragma once
// The pattern at true size: the development's points in millimetres, apex at
// the origin, Y upward, opening downward as the window draws it, with the
// optional glue tab along the right straight edge D2-C2.

#include "drawing/point2d.h"
#include "cone/frustum.h"

#include <vector>

struct TPatternShape {
    double InnerRadius = 0, OuterRadius = 0;  // mm
    double HalfSector = 0;                    // radians
    TPoint2D D1, C1, D2, C2;
    // The tab's outline from D2 through C2 and back, empty without a tab.
    std::vector<TPoint2D> Seam;
    // What is cut out: the sector alone, and the sector with the tab.
    double SectorLeft = 0, SectorRight = 0, SectorBottom = 0, SectorTop = 0;
    double Left = 0, Right = 0, Bottom = 0, Top = 0;
};

// millimetres: one input unit; seamWidth in input units, 0 for no tab.
// Raises the platform's errors for a size beyond the double range.
TPatternShape PatternShape(const TFrustum& m, double millimetres, double seamWidth);
