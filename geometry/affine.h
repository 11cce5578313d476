// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A map of the plane onto itself that keeps straight lines straight: a
// linear part and then a move,
//
//     x' = XX x + XY y + DX
//     y' = YX x + YY y + DY
//
// built from moves, turns, mirrors and scales, so that a piece is placed,
// turned over or copied by one value rather than by formulas at each caller.

#include "geometry/segment.h"

class TAffine {
public:
    TAffine() = default;  // the identity

    static TAffine Move(double dx, double dy);
    // Counterclockwise by radians, about the origin or a point.
    static TAffine Turn(double radians);
    static TAffine Turn(double radians, TPoint2D about);
    // x negated: turned over about the y axis.
    static TAffine Mirror();
    static TAffine Scale(double k);
    // Unequal scales map no circle to a circle: such a map takes points and
    // lines only.
    static TAffine Scale(double kx, double ky);

    // This map, and then next.
    TAffine Then(const TAffine& next) const;
    // The map back; a logic error for one that folds the plane flat.
    TAffine Inverse() const;

    TPoint2D operator()(TPoint2D p) const;
    // A direction or a difference of points: the linear part alone.
    TPoint2D Direction(TPoint2D v) const;
    // A line by its ends; an arc by its centre and ends, its angles turned
    // with the map and its radius scaled. Mirrored, its angles run the
    // other way (a turns to pi - a, then on), so that it still runs from
    // its mapped From to its mapped To through the mapped points between.
    // A logic error for an arc under a map that is no similarity (a shear or
    // unequal scale).
    TSegment operator()(const TSegment& s) const;

    // Whether circles stay circles: a scale, turn and mirror at most.
    bool Similar() const { return FSimilar; }
    bool Mirrored() const { return FMirrored; }
    // How far a direction turns, after the mirror where mirrored: arcs' and
    // texts' angles go a -> (Mirrored ? pi - a : a) + Turning().
    double Turning() const { return FTurn; }

private:
    double FXX = 1, FXY = 0, FYX = 0, FYY = 1, FDX = 0, FDY = 0;
    // The same map as arcs read it, kept apart so that their angles move by
    // exactly the turns given: a -> (Mirrored ? pi - a : a) + FTurn, radii
    // times FScale.
    double FTurn = 0, FScale = 1;
    bool FMirrored = false, FSimilar = true;
};
