// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/elbow.h"

#include <cmath>
#include <limits>
#include <numbers>

std::optional<TElbowFault> TElbow::Fault() const
{
    // Only infinities are caught here; a NaN fails the negated comparisons below, so a NaN
    // diameter gives NoDiameter and a NaN radius ThroatFolds.
    if (std::isinf(Diameter) || std::isinf(Radius))
        return TElbowFault::NotFinite;
    if (!(Diameter > 0))
        return TElbowFault::NoDiameter;
    if (!(Radius >= Diameter / 2))
        return TElbowFault::ThroatFolds;
    if (!(Angle > 0 && Angle <= 180))
        return TElbowFault::AngleOutOfRange;
    if (Gores < 2)
        return TElbowFault::TooFewGores;
    // Only 180 degrees in 2 gores gets caught here: half the joint would be 90 degrees, where
    // EndLength's tangent blows up.
    if (!(Angle / (Gores - 1) < 180))
        return TElbowFault::JointAlongPipe;
    return std::nullopt;
}

double TElbow::Joint() const
{
    return Gores >= 2 ? Angle / (Gores - 1) * std::numbers::pi / 180 : std::numeric_limits<double>::quiet_NaN();
}

double TElbow::EndLength() const { return Radius * std::tan(Joint() / 2); }

std::vector<TEccentricCone> ElbowGores(const TElbow& elbow, double scale)
{
    std::vector<TEccentricCone> gores;
    if (elbow.Fault())
        return gores;
    const double d = elbow.Diameter * scale, cut = elbow.Joint() / 2;
    for (int k = 0; k < elbow.Gores; ++k) {
        const bool first = k == 0, last = k == elbow.Gores - 1;
        const double length = (first || last ? elbow.EndLength() : elbow.MiddleLength()) * scale;
        // Equal diameters without offset make a cylinder. For 90 degrees in 4 gores the joint is
        // 30, so a middle gore's ends slope by -15 and +15 degrees.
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
    // x is measured from the bend's axis for the turn, then moved back by r: a quarter turn takes
    // local (0, 0, touches) to (-r, 0, r).
    return {x * std::cos(turn) - z * std::sin(turn) - r, local.Y, x * std::sin(turn) + z * std::cos(turn)};
}
