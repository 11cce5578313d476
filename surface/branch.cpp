// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/branch.h"

#include "geometry/search.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
// Within this of a corner's generator the derivative is its limit from the side asked.
constexpr double kNearCorner = 1e-8;
}  // namespace

TBranch::TBranch(double mainRadius, double branchRadius, double angle, double offset, double length)
    : FR(mainRadius), Fr(branchRadius), FAngle(angle), FOffset(offset), FLength(length)
{
    const auto gap = [&](double g) { return g <= 1e-9 * FR ? 0.0 : g; };
    FGapUp = gap(FR - FOffset - Fr);
    FGapDown = gap(FR + FOffset - Fr);
    // y reaches R at sin phi = -1, -R at sin phi = 1.
    if (FGapDown == 0)
        FCorners.push_back(kPi / 2);
    if (FGapUp == 0)
        FCorners.push_back(3 * kPi / 2);
    // The greatest rise: the best of a fine sampling, refined between its neighbours.
    constexpr int kSamples = 1440;
    const double step = 2 * kPi / kSamples;
    int best = 0;
    for (int i = 1; i < kSamples; ++i)
        if (Rise(i * step) > Rise(best * step))
            best = i;
    const double top = GoldenMinimum([&](double phi) { return -Rise(phi); }, (best - 1) * step, (best + 1) * step);
    FLeast = std::max(Rise(top), Rise(best * step));
}

double TBranch::Height(double phi) const
{
    // R - y = gapUp + 2 r sin^2(pi/4 + phi/2), R + y = gapDown + 2 r sin^2(pi/4 - phi/2).
    const double a = std::sin(kPi / 4 + phi / 2), b = std::sin(kPi / 4 - phi / 2);
    return std::sqrt((FGapUp + 2 * Fr * a * a) * (FGapDown + 2 * Fr * b * b));
}

double TBranch::Turning(double phi, int side) const
{
    // dy/dphi = -r cos phi, which vanishes with the height at a corner:
    // cos phi = 2 sin(pi/4 + phi/2) cos(pi/4 + phi/2) = 2 sin(pi/4 - phi/2) cos(pi/4 - phi/2).
    const double a = std::sin(kPi / 4 + phi / 2), b = std::sin(kPi / 4 - phi / 2);
    if (FGapUp == 0 && std::abs(a) < kNearCorner)
        return -2 * Fr * std::abs(std::cos(kPi / 4 + phi / 2)) * side / std::sqrt(2 * Fr * (FGapDown + 2 * Fr * b * b));
    if (FGapDown == 0 && std::abs(b) < kNearCorner)
        return 2 * Fr * std::abs(std::cos(kPi / 4 - phi / 2)) * side / std::sqrt(2 * Fr * (FGapUp + 2 * Fr * a * a));
    return -Fr * std::cos(phi) / Height(phi);
}

double TBranch::Rise(double phi) const
{
    return (Height(phi) - Fr * std::cos(phi) * std::cos(FAngle)) / std::sin(FAngle);
}

double TBranch::RiseRate(double phi, int side) const
{
    const double y = FOffset - Fr * std::sin(phi);
    return (-y * Turning(phi, side) + Fr * std::sin(phi) * std::cos(FAngle)) / std::sin(FAngle);
}

TPoint2D TBranch::HolePoint(double phi) const
{
    const double y = FOffset - Fr * std::sin(phi);
    return {Rise(phi) * std::cos(FAngle) - Fr * std::cos(phi) * std::sin(FAngle), FR * std::atan2(y, Height(phi))};
}

TPoint2D TBranch::HoleTangent(double phi, int side) const
{
    const double dx = RiseRate(phi, side) * std::cos(FAngle) + Fr * std::sin(phi) * std::sin(FAngle);
    const double ds = FR * Turning(phi, side), n = std::hypot(dx, ds);
    return {dx / n, ds / n};
}

TBranch::TPoint3D TBranch::Meeting(double phi) const
{
    const double t = Rise(phi), c = Fr * std::cos(phi);
    return {t * std::cos(FAngle) - c * std::sin(FAngle), FOffset - Fr * std::sin(phi), t * std::sin(FAngle) + c * std::cos(FAngle)};
}

TBranch::TPoint3D TBranch::FreeEnd(double phi) const
{
    const double c = Fr * std::cos(phi);
    return {FLength * std::cos(FAngle) - c * std::sin(FAngle), FOffset - Fr * std::sin(phi),
            FLength * std::sin(FAngle) + c * std::cos(FAngle)};
}
