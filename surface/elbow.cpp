// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/elbow.h"

#include <numbers>
#include <cmath>

double TElbow::Joint() const { return Angle / (Gores - 1) * std::numbers::pi / 180; }

double TElbow::EndLength() const { return Radius * std::tan(Joint() / 2); }

std::vector<TEccentricCone> ElbowGores(const TElbow& elbow, double scale)
{
    const double d = elbow.Diameter * scale, cut = elbow.Joint() / 2;
    std::vector<TEccentricCone> gores;
    for (int k = 0; k < elbow.Gores; ++k) {
        const bool first = k == 0, last = k == elbow.Gores - 1;
        const double length = (first || last ? elbow.EndLength() : elbow.MiddleLength()) * scale;
        gores.emplace_back(d, d, length, 0, last ? 0 : cut, first ? 0 : -cut);
    }
    return gores;
}

TEccentricCone::TPoint3D InElbow(const TElbow& elbow, int gore, TEccentricCone::TPoint3D local, double scale)
{
    // A middle gore's middle and the last gore's top both lie EndLength up.
    const double touches = (gore == 0 ? 0 : elbow.EndLength()) * scale;
    const double r = elbow.Radius * scale, turn = gore * elbow.Joint();
    const double x = local.X + r, z = local.Z - touches;
    return {x * std::cos(turn) - z * std::sin(turn) - r, local.Y, x * std::sin(turn) + z * std::cos(turn)};
}
