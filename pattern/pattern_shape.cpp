#include "pattern/pattern_shape.h"

#include "cone/development.h"
#include "platform/extended.h"

#include <algorithm>
#include <cmath>

namespace {
// A trapezoid on the outer side of the edge from a to b: its far side is
// shortened at both ends so that the tab folds without crowding the corners.
std::vector<TPoint2D> Tab(TPoint2D a, TPoint2D b, double width)
{
    const double length = std::hypot(b.X - a.X, b.Y - a.Y);
    if (length == 0)
        return {};
    const TPoint2D u{(b.X - a.X) / length, (b.Y - a.Y) / length};
    // The right edge runs away from the apex; its outside is to its left.
    const TPoint2D n{-u.Y, u.X};
    const double inset = std::min(width, length / 4);
    const auto moved = [&](TPoint2D p, double along) {
        return TPoint2D{StoreDouble(Extended(p.X) + Extended(width) * n.X + Extended(along) * u.X),
                        StoreDouble(Extended(p.Y) + Extended(width) * n.Y + Extended(along) * u.Y)};
    };
    return {a, b, moved(b, -inset), moved(a, inset)};
}
}  // namespace

TPatternShape PatternShape(const TFrustum& m, double millimetres, double seamWidth)
{
    TPatternShape s;
    s.InnerRadius = StoreDouble(Extended(m.OD) * millimetres);
    s.OuterRadius = StoreDouble(Extended(m.OC) * millimetres);
    s.HalfSector = m.HalfSector;
    const TDevelopmentGeometry g = DevelopmentGeometry(s.InnerRadius, s.OuterRadius, s.HalfSector);
    s.D1 = g.D1;
    s.C1 = g.C1;
    s.D2 = g.D2;
    s.C2 = g.C2;
    s.SectorLeft = s.Left = g.RectBL.X;
    s.SectorRight = s.Right = g.RectTR.X;
    s.SectorBottom = s.Bottom = g.RectBL.Y;
    s.SectorTop = s.Top = g.RectTR.Y;

    if (seamWidth > 0) {
        s.Seam = Tab(s.D2, s.C2, StoreDouble(Extended(seamWidth) * millimetres));
        for (const TPoint2D& p : s.Seam) {
            s.Left = std::min(s.Left, p.X);
            s.Right = std::max(s.Right, p.X);
            s.Bottom = std::min(s.Bottom, p.Y);
            s.Top = std::max(s.Top, p.Y);
        }
    }
    return s;
}
