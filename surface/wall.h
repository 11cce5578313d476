// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A cone's wall of sheet T thick. The diameters typed are those of its inner,
// outer or middle surface; the pattern is laid out on the middle surface,
// T/2 from the other two along the wall's normal, the planes of the top and
// bottom edges where they were.
//
//        |<- T/2 ->|           At a given height the surfaces lie T/(2 cos a)
//         \    \    \          apart across the axis, a the wall's angle to
//  inner   \ mid\ out\         the axis: cos a = MN / slant height, so each
//           \    \    \        diameter moves by T / cos a.

#include "surface/frustum.h"

#include <optional>

enum class TMeasuredSurface { Inside, Outside, Mean };

struct TWall {
    double Thickness = 0;
    double InnerTop = 0, InnerBottom = 0;
    double MiddleTop = 0, MiddleBottom = 0;
    double OuterTop = 0, OuterBottom = 0;
};

// The three surfaces of the wall of a cone typed as AD (top), BC (bottom),
// MN (height), with AD <= BC. Nothing when a surface would have a diameter
// below 0 (the inner top is the smallest) or the height is 0; EOverflow
// past the double range. An eccentric cone's (offset above 0) leans by a
// different angle on each side: its surfaces are taken through the true
// ones where they cross the offset's plane (TEccentricCone::WallStep).
std::optional<TWall> WallOf(double AD, double BC, double MN, double thickness, TMeasuredSurface measured,
                            double offset = 0);

// The thickest sheet whose inner top diameter is still at least 0, for a
// height above 0; infinity when the diameters are of the inner surface.
double LargestThickness(double AD, double BC, double MN, TMeasuredSurface measured, double offset = 0);
