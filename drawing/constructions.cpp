// SPDX-License-Identifier: GPL-3.0-or-later
// Plane constructions of the surface and the length arc, the 60-degree arc
// that carries the measure of a segment beside it.

#include "drawing/my_image.h"

#include "platform/extended.h"

namespace {

// The rotation by 60 degrees that erects the apex. The sine is the
// three-decimal value the figures have always been drawn with, so the apex
// lies 0.999978 segment lengths from either end.
constexpr Extended kApexCos{0.5L};
constexpr Extended kApexSin{0.866L};

}  // namespace

double TMyImage3::Distance(const TPoint2D& P1, const TPoint2D& P2) const
{
    const Extended dx = Extended(P1.X) - P2.X;
    const Extended dy = Extended(P1.Y) - P2.Y;
    return StoreDouble(Sqrt(dx * dx + dy * dy));
}

TPoint2D TMyImage3::EquilateralApex(const TPoint2D& P1, const TPoint2D& P2, bool Draw)
{
    const double dx = StoreDouble(Extended(P1.X) - P2.X);
    const double dy = StoreDouble(Extended(P1.Y) - P2.Y);
    const TPoint2D apex{StoreDouble(P2.X + kApexCos * dx + kApexSin * dy),
                        StoreDouble(P2.Y - kApexSin * dx + kApexCos * dy)};
    if (Draw)
        Polygon({P1, P2, apex});
    return apex;
}

TPoint2D TMyImage3::EquilateralApex(const TPoint2D& P1, const TPoint2D& P2) { return EquilateralApex(P1, P2, false); }

TPoint2D TMyImage3::DividePoint(const TPoint2D& P1, const TPoint2D& P2, double M, double N) const
{
    const Extended weight = Extended(M) + N;
    return {StoreDouble((Extended(N) * P1.X + Extended(M) * P2.X) / weight),
            StoreDouble((Extended(N) * P1.Y + Extended(M) * P2.Y) / weight)};
}

TPoint2D TMyImage3::MidPoint(const TPoint2D& P1, const TPoint2D& P2) const { return DividePoint(P1, P2, 1, 1); }

void TMyImage3::LengthArc(const TPoint2D& P1, const TPoint2D& P2, std::int8_t H, std::int8_t V, const QString& S)
{
    // The apex on the left of P1 -> P2 makes the counterclockwise arc from P1
    // bulge to the right.
    const TPoint2D apex = EquilateralApex(P1, P2);
    const double start = StoreDouble(ArcTan2(Extended(P1.Y) - apex.Y, Extended(P1.X) - apex.X));
    const double r = Distance(P1, P2);
    EllipseArc(apex, r, r, start, StoreDouble(start + Pi / 3));
    const double mid = StoreDouble(start + Pi / 6);
    TextAt(StoreDouble(apex.X + Extended(r) * Cos(mid)), StoreDouble(apex.Y + Extended(r) * Sin(mid)), H, V, S);
}
