// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The development: the annular sector that rolls up into the cone's lateral
// surface, its points and the measures a cutter reads off it.
//
// The apex O is the world origin and the pattern opens downward; h is half
// the central angle. D1, C1 are the left ends of the inner and outer arcs,
// D2, C2 their mirror images; Rect* the corners of the bounding rectangle.
//
//                  O
//             D1 /   \ D2        inner arc, radius OD
//               /     \          straight edges, length DC
//           C1 '-.___.-' C2      outer arc, radius OC

#include "surface/frustum.h"
#include "geometry/point2d.h"
#include "platform/extended.h"

struct TDevelopmentGeometry {
    TPoint2D O, D1, C1, D2, C2, OuterMid, InnerMid;
    TPoint2D RectTR, RectBL, RectTL, RectBR;
    // Past 180 degrees the outer arc's ends rise above the apex.
    bool WiderThanHalfDisc = false;

    // Differences of the stored corners, held in extended precision.
    Extended InnerChord() const { return Extended(D2.X) - D1.X; }
    Extended OuterChord() const { return Extended(C2.X) - C1.X; }
    Extended Width() const { return Extended(RectBR.X) - RectBL.X; }
    Extended Height() const { return Extended(RectTR.Y) - RectBR.Y; }
};

TDevelopmentGeometry DevelopmentGeometry(double OD, double OC, double HalfSector);

// -pi/2 and pi/180 held in extended precision.
inline constexpr Extended kMinusHalfPi{-1.5707963267948966193L};
inline constexpr Extended kRadiansPerDegree{0.017453292519943295769L};

// The central angle in degrees, 2h / (pi/180).
inline Extended CentralAngleDegrees(double HalfSector) { return Extended(2) * HalfSector / kRadiansPerDegree; }

// The band's area h * (OC^2 - OD^2), in a form that keeps OD = 0 exact:
// (2 OD + DC) DC h, stored as a double (EOverflow past the double range).
inline double DevelopmentArea(double OD, double DC, double HalfSector)
{
    return StoreDouble((Extended(2) * OD + DC) * DC * HalfSector);
}

// Every measure of the development of a derived cone, in the cone's unit.
struct TDevelopmentMeasures {
    Extended CentralAngle;  // degrees
    Extended InnerChord, OuterChord, OuterSagitta;
    Extended Width, Height;
    double Area = 0;
};

// EOverflow when the area leaves the double range.
TDevelopmentMeasures DevelopmentMeasures(const TFrustum& cone);
