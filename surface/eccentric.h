// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An eccentric (offset) cone: two horizontal circles Height apart, the top
// one's centre Offset from the bottom one's along +x, the top no larger than
// the bottom. Equal diameters make a sheared cylinder.
//
// In space: the bottom circle B(p) = (R cos p, R sin p, 0), p the angle
// around it from +x; the top circle is its copy scaled by k = r / R about the
// apex A = (a, 0, h), a = E / (1 - k), h = H / (1 - k). The generator through
// B(p) runs to A, |B - A|^2 = L(p)^2 = (R - a cos p)^2 + (a sin p)^2 + h^2,
// and meets the top circle k L(p) from A.
//
// A cone develops without stretching: each generator keeps its length from
// the apex, and the developed angle between two generators is their angle in
// space. With u = (B - A) / L, that angle grows at |du/dp|:
//
//     theta'(p) = |B' x (B - A)| / L^2 = R sqrt((R - a cos p)^2 + h^2) / L^2
//
// integrated numerically to 1e-13 of the turn. So the bottom edge develops to
// the curve at radius L(p), angle theta(p) and the top edge to radius k L(p).
// With E = 0, L is the slant OC and theta(2 pi) = 2 pi R / OC: the right
// cone's sector.
//
// A sheared cylinder (k = 1) has parallel generators of length S = |(E, 0, H)|
// along d = (E, 0, H) / S; it unrolls along its cross-section perpendicular to
// d. A point B(p) lies R (E / S) cos p along d, and the cross-section has
// grown by x(p) = integral of R sqrt(1 - (E / S)^2 sin^2 p): the bottom edge
// develops to (x(p), R (E / S) cos p - S), the top edge to S above it.
//
// The developed plane here: the cone's apex at the origin with the generator
// p = 0 (the shortest) along +X and the angles growing with p; the
// cylinder's generator p = 0 at X = 0, its top edge at Y = R (E / S) cos p.
// Both are taken as periodic in p: a turn further lies theta(2 pi) or
// x(2 pi) further on.
//
// Either end may be cut by a plane tilted by an angle s from the horizontal,
// rising towards +x, through that end's centre C: n . (X - C) = 0 with
// n = (-tan s, 0, 1). The generators stay those of the horizontal circles;
// each now ends where it meets the plane, t = L n.(C - A) / n.(B - A) from
// the apex (s along d from B, s = n.(C - B) / n.d, on the cylinder), which
// the developed ray keeps. With both ends level this is t = L and k L.

#include "geometry/affine.h"
#include "geometry/quadrature.h"

#include <numbers>
#include <optional>
#include <vector>

// What keeps numbers from making a cone: each would divide by zero or take
// no circle for one.
enum class TConeFault {
    NotFinite,           // a number that is none, or infinite
    NoBottom,            // a bottom diameter of 0 or below
    TopOutOfRange,       // a top below 0 or wider than the bottom
    NoHeight,            // a height of 0 or below
    NegativeOffset,      // an offset below 0
    EndAlongGenerators,  // a slope of a quarter turn or more either way
};

class TEccentricCone {
public:
    // Diameters top <= bottom, height > 0 and offset >= 0, in any one unit;
    // the slopes in radians, less than a quarter turn either way. Numbers
    // with a fault make a cone that has only its Fault(): its lengths,
    // angles and points are NaN. EOverflow where the cone leaves the doubles.
    TEccentricCone(double top, double bottom, double height, double offset, double topSlope = 0,
                   double bottomSlope = 0);
    static std::optional<TConeFault> FaultOf(double top, double bottom, double height, double offset,
                                             double topSlope = 0, double bottomSlope = 0);
    std::optional<TConeFault> Fault() const { return FFault; }

    bool Cylinder() const { return FK == 1; }
    // The same part: the same circles, height, offset and ends (an elbow's
    // middle gores are all one).
    bool SamePart(const TEccentricCone& o) const
    {
        return FR == o.FR && FK == o.FK && FE == o.FE && FH == o.FH && FTanTop == o.FTanTop && FTanBottom == o.FTanBottom;
    }
    double Top() const { return 2 * FR * FK; }
    double Bottom() const { return 2 * FR; }

    // The length in space of the generator at p, from the bottom to the top.
    double GeneratorLength(double p) const;
    // The developed angle between the generators at 0 and p (the cone's).
    double Angle(double p) const;
    // The whole development's angle at the apex; 0 for the cylinder.
    double DevelopedAngle() const { return Cylinder() ? 0 : Angle(2 * std::numbers::pi); }

    // Where the bottom (or top) edge's point at p lies in the developed
    // plane, and the edge's direction there as p grows (unit length).
    TPoint2D Point(double p, bool top) const;
    TPoint2D Tangent(double p, bool top) const;
    // The edge's point's distance along its generator from the apex (on the
    // cylinder, from the level top end's plane).
    double Distance(double p, bool top) const;
    // The length of the edge in space from the generator at p0 to that at p1.
    double EdgeLength(double p0, double p1, bool top) const;
    // Where the generator at p meets the edge, in space.
    struct TPoint3D {
        double X, Y, Z;
    };
    TPoint3D InSpace(double p, bool top) const;
    // Whether every generator runs from the bottom edge up to the top edge
    // and, on a cone, the top edge stays below the apex.
    bool EndsApart() const;
    bool Sloped() const { return FTanTop != 0 || FTanBottom != 0; }
    // Where the seam lies: at the shortest generator (the first of equals,
    // from 0 up to pi), or the longest.
    double Seam(bool longest) const;

    // With the two ends parallel, the top edge is the bottom one scaled by
    // TopScale about the apex, or moved up the cylinder's generators: this
    // maps a bottom edge's point of the developed plane to the top edge's.
    bool EndsParallel() const { return FTanTop == FTanBottom; }
    TAffine TopMap() const;
    TPoint2D TopOf(TPoint2D bottom) const { return TopMap()(bottom); }
    double TopScale() const { return Cylinder() ? 1 : FK; }

    // The lateral area between the two circles, from the surface in space.
    double LateralArea() const;

    // A wall of thickness T moves each end's diameter by T times this: the
    // middle of 1 / (the horizontal part of the surface's unit normal) at
    // p = 0 and p = pi, where the circle through the sheet's middle is taken.
    double WallStep() const;
    // The largest distance, in the end plane and per unit of T, between that
    // circle and the true middle of a sheet T thick laid on the surface.
    double WallDeviation() const;


private:
    double Speed(double p) const;  // theta'(p), or x'(p) for the cylinder
    double Integral(double p) const;
    double Normal(double p) const;  // 1 / the normal's horizontal part

    double Along(double p, bool top) const;  // t, or s on the cylinder
    double AlongRate(double p, bool top) const;  // its derivative in p
    double FR, FK, FE, FH;
    double FTanTop, FTanBottom;
    std::optional<TConeFault> FFault;
    double FA = 0, FHeight = 0;  // a and h of the cone; E / S and S for the cylinder
    // The integral of Speed from 0, on panels adapted to it over -pi to pi.
    TCumulativeIntegral FTurn;
};
