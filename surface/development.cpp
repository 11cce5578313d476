// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/development.h"

TDevelopmentGeometry DevelopmentGeometry(double OD, double OC, double HalfSector)
{
    TDevelopmentGeometry g;
    const Extended sinH = Sin(HalfSector), cosH = Cos(HalfSector);
    g.O = {0, 0};
    g.D1 = {StoreDouble(-(Extended(OD) * sinH)), StoreDouble(-(Extended(OD) * cosH))};
    g.C1 = {StoreDouble(-(Extended(OC) * sinH)), StoreDouble(-(Extended(OC) * cosH))};
    g.D2 = {-g.D1.X, g.D1.Y};
    g.C2 = {-g.C1.X, g.C1.Y};
    g.OuterMid = {0, -OC};
    g.InnerMid = {0, -OD};

    // Narrower than a half disc, the outer arc's ends bound the rectangle at
    // the sides and the inner arc's ends at the top; wider, the outer arc
    // passes the angle 0, so its tangent X = OC is the side and its ends the top.
    g.RectTR = g.D1.Y > g.C1.Y ? TPoint2D{g.C2.X, g.D1.Y} : TPoint2D{OC, g.C1.Y};
    g.RectBL = {-g.RectTR.X, -OC};
    g.RectTL = {g.RectBL.X, g.RectTR.Y};
    g.RectBR = {g.RectTR.X, g.RectBL.Y};
    g.WiderThanHalfDisc = g.C1.Y > 0;
    return g;
}

TDevelopmentMeasures DevelopmentMeasures(const TFrustum& cone)
{
    const TDevelopmentGeometry g = DevelopmentGeometry(cone.OD, cone.OC, cone.HalfSector);
    TDevelopmentMeasures m;
    m.CentralAngle = CentralAngleDegrees(cone.HalfSector);
    m.InnerChord = g.InnerChord();
    m.OuterChord = g.OuterChord();
    m.OuterSagitta = Extended(cone.OC) * (Extended(1) - Cos(cone.HalfSector));
    m.Width = g.Width();
    m.Height = g.Height();
    m.Area = DevelopmentArea(cone.OD, cone.DC, cone.HalfSector);
    return m;
}
