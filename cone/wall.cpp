#include "cone/wall.h"

#include "platform/extended.h"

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
    if (w.MiddleTop < 0)
        return std::nullopt;
    return w;
}
