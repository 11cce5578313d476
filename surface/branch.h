// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A branch pipe on a main pipe: a tee, a lateral or an offset branch, and
// where the two round surfaces meet, in closed form for each generator of
// the branch.
//
// In space, in any one unit: the main pipe's surface, radius R, about the
// x axis; the branch's surface, radius r <= R, about the axis through
// F = (0, E, 0) along d = (cos A, 0, sin A), A the angle between the axes
// (0 < A <= 90 degrees), E the offset off the main's axis, square to both
// axes (|E| + r <= R). The branch's free end is square to its axis, L from F.
//
//            free end               The generator at phi round the branch
//              \    \               runs through F + r (cos phi u + sin phi v),
//         heel  \    \  throat      u = (-sin A, 0, cos A) the obtuse (heel)
//       phi = 0  \    \ phi = pi    side, v = (0, -1, 0): seen from outside
//   ______________\    \_______     with the free end up, phi grows to the
//   main pipe  ->  x                right. It meets the main at t(phi) along d:
//
//   y = E - r sin phi,  z = sqrt(R^2 - y^2),  t = (z - r cos phi cos A) / sin A,
//   x = t cos A - r cos phi sin A,  and round the main theta = atan2(y, z).
//
// Where |y| reaches R (the branch on the main's tangent, |E| + r = R, or two
// pipes of one size) the curve has a corner: the two surfaces touch there.

#include "geometry/point2d.h"

#include <vector>

class TBranch {
public:
    // Radii and lengths in one unit; angle in radians.
    // ASSUMPTION: 0 < r <= R, 0 < angle <= pi / 2, |offset| + r <= R (a gap
    // of a billionth of R or less is taken as none: the branch on the tangent).
    TBranch(double mainRadius, double branchRadius, double angle, double offset, double length);

    double MainRadius() const { return FR; }
    double BranchRadius() const { return Fr; }

    // Along the branch's axis from F to where the generator at phi meets the main.
    double Rise(double phi) const;
    // The generator's true length from the free end to the main.
    double GeneratorLength(double phi) const { return FLength - Rise(phi); }
    // d/dphi of Rise; side (+1 or -1) the side of a corner the derivative is
    // taken from.
    double RiseRate(double phi, int side) const;
    // The meeting point developed on the main's surface: x along its axis,
    // R theta round it.
    TPoint2D HolePoint(double phi) const;
    // The unit tangent of HolePoint towards a greater phi.
    TPoint2D HoleTangent(double phi, int side) const;
    struct TPoint3D {
        double X, Y, Z;
    };
    TPoint3D Meeting(double phi) const;
    TPoint3D FreeEnd(double phi) const;
    // The generators in [0, 2 pi) where the curve has a corner.
    const std::vector<double>& Corners() const { return FCorners; }
    // The least length from F to the free end that keeps every generator
    // above 0 long: the greatest rise.
    double LeastLength() const { return FLeast; }

private:
    // What every reading of the generator at phi needs, from one sine and
    // cosine: y, z = sqrt(R^2 - y^2) and dtheta/dphi = (dy/dphi) / z, free of
    // cancellation near a corner, and phi's own sine and cosine.
    struct TAt {
        double Sin, Cos, Y, Z, Turning;
    };
    TAt At(double phi, int side = 1) const;
    double RiseOf(const TAt& at) const;
    double RiseRateOf(const TAt& at) const;

    double FR, Fr, FCos, FSin;  // FCos, FSin: of the angle between the axes
    double FOffset, FLength;
    double FGapUp, FGapDown;  // R - E - r and R + E - r, each 0 or more
    std::vector<double> FCorners;
    double FLeast = 0;
};
