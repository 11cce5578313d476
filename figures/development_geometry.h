#pragma once
// The development's points and measures, shared by the figure and by
// whatever else writes the same numbers.
//
// The apex O is the world origin and the pattern opens downward; h is half
// the central angle. D1, C1 are the left ends of the inner and outer arcs,
// D2, C2 their mirror images; Rect* the corners of the bounding rectangle.

#include "drawing/point2d.h"
#include "platform/extended.h"

struct TDevelopmentGeometry {
    TPoint2D O, D1, C1, D2, C2, OuterMid, InnerMid;
    TPoint2D RectTR, RectBL, RectTL, RectBR;
    // Past 180 degrees the outer arc's ends rise above the apex.
    bool WiderThanHalfDisc = false;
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
