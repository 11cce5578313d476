#include "cone/wall.h"

#include "platform/extended.h"

#include <limits>

std::optional<TWall> WallOf(double AD, double BC, double MN, double thickness, TMeasuredSurface measured)
{
    if (!(MN > 0))
        return std::nullopt;
    // The inner and middle diameters lie T / cos a = T * slant / MN apart.
    const Extended half = (Extended(BC) - AD) / 2;
    const Extended step = Extended(thickness) * Sqrt(Extended(MN) * MN + half * half) / MN;
    const Extended middleShift = measured == TMeasuredSurface::Inside    ? step
                                 : measured == TMeasuredSurface::Outside ? -step
                                                                         : Extended(0);
    TWall w;
    w.Thickness = thickness;
    w.MiddleTop = StoreDouble(Extended(AD) + middleShift);
    w.MiddleBottom = StoreDouble(Extended(BC) + middleShift);
    w.InnerTop = StoreDouble(Extended(w.MiddleTop) - step);
    w.InnerBottom = StoreDouble(Extended(w.MiddleBottom) - step);
    w.OuterTop = StoreDouble(Extended(w.MiddleTop) + step);
    w.OuterBottom = StoreDouble(Extended(w.MiddleBottom) + step);
    if (w.InnerTop < 0)
        return std::nullopt;
    return w;
}

double LargestThickness(double AD, double BC, double MN, TMeasuredSurface measured)
{
    // The inner top diameter is AD less one step (the middle surface typed)
    // or two (the outer); a step is T * slant / MN.
    const int steps = measured == TMeasuredSurface::Inside ? 0 : measured == TMeasuredSurface::Mean ? 1 : 2;
    if (steps == 0)
        return std::numeric_limits<double>::infinity();
    const Extended half = (Extended(BC) - AD) / 2;
    return StoreDouble(Extended(AD) * MN / (Sqrt(Extended(MN) * MN + half * half) * steps));
}
