// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "geometry/segment.h"

#include <limits>

// An axis-parallel box; empty until a point is added.
struct TBox {
    double Left = std::numeric_limits<double>::infinity(), Right = -Left;
    double Bottom = Left, Top = -Left;

    void Add(TPoint2D p);
    void Add(const TSegment& s);  // the arc itself, not its whole circle
    void Add(const TBox& b);
    double Width() const { return Right - Left; }
    double Height() const { return Top - Bottom; }
    bool Contains(TPoint2D p) const { return p.X >= Left && p.X <= Right && p.Y >= Bottom && p.Y <= Top; }
};


// Whether any point of the segment lies in the box (arcs taken as chords
// within 0.05 mm of them).
bool TouchesBox(const TSegment& segment, const TBox& box);
