// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A point or vector in world units: X to the right, Y upward.

struct TPoint2D {
    double X = 0;
    double Y = 0;
    friend bool operator==(const TPoint2D&, const TPoint2D&) = default;
};
