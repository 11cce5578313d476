// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/wall.h"

#include "surface/eccentric.h"
#include "platform/extended.h"

#include <limits>

namespace {
// How far apart the diameters of neighbouring surfaces lie per unit of thickness.
Extended StepPerThickness(double AD, double BC, double MN, double offset)
{
    if (offset > 0)
        return TEccentricCone(AD, BC, MN, offset).WallStep();
    // T / cos a = T * slant / MN.
    const Extended half = (Extended(BC) - AD) / 2;
    return Sqrt(Extended(MN) * MN + half * half) / MN;
}
}  // namespace

std::optional<TWall> WallOf(double AD, double BC, double MN, double thickness, TMeasuredSurface measured,
                            double offset)
{
    if (!(MN > 0))
        return std::nullopt;
    const Extended step = Extended(thickness) * StepPerThickness(AD, BC, MN, offset);
    // Each surface is a whole number of steps from the one typed, so
    // that the typed surface keeps its diameters exactly.
    const int typed = measured == TMeasuredSurface::Inside ? 0 : measured == TMeasuredSurface::Mean ? 1 : 2;
    const auto surface = [&](double diameter, int index) { return StoreDouble(Extended(diameter) + step * (index - typed)); };
    TWall w;
    w.Thickness = thickness;
    w.InnerTop = surface(AD, 0);
    w.InnerBottom = surface(BC, 0);
    w.MiddleTop = surface(AD, 1);
    w.MiddleBottom = surface(BC, 1);
    w.OuterTop = surface(AD, 2);
    w.OuterBottom = surface(BC, 2);
    if (w.InnerTop < 0)
        return std::nullopt;
    return w;
}

double LargestThickness(double AD, double BC, double MN, TMeasuredSurface measured, double offset)
{
    // The inner top diameter is AD less one step (the middle surface typed)
    // or two (the outer).
    const int steps = measured == TMeasuredSurface::Inside ? 0 : measured == TMeasuredSurface::Mean ? 1 : 2;
    if (steps == 0)
        return std::numeric_limits<double>::infinity();
    return StoreDouble(Extended(AD) / (StepPerThickness(AD, BC, MN, offset) * steps));
}
