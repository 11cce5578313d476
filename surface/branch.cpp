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
    : FR(mainRadius), Fr(branchRadius), FCos(std::cos(angle)), FSin(std::sin(angle)), FOffset(offset), FLength(length)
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

TBranch::TAt TBranch::At(double phi, int side) const
{
    // With a = sin(pi/4 + phi/2) and b = cos(pi/4 + phi/2): sin phi = a^2 - b^2,
    // cos phi = 2ab, R - y = gapUp + 2 r a^2 and R + y = gapDown + 2 r b^2.
    const double a = std::sin(kPi / 4 + phi / 2), b = std::cos(kPi / 4 + phi / 2);
    TAt at;
    at.Sin = a * a - b * b;
    at.Cos = 2 * a * b;
    at.Y = FOffset - Fr * at.Sin;
    const double up = FGapUp + 2 * Fr * a * a, down = FGapDown + 2 * Fr * b * b;
    at.Z = std::sqrt(up * down);
    // dy/dphi = -r cos phi, which vanishes with z at a corner: there the
    // ratio is its limit from the side asked.
    if (FGapUp == 0 && std::abs(a) < kNearCorner)
        at.Turning = -2 * Fr * std::abs(b) * side / std::sqrt(2 * Fr * down);
    else if (FGapDown == 0 && std::abs(b) < kNearCorner)
        at.Turning = 2 * Fr * std::abs(a) * side / std::sqrt(2 * Fr * up);
    else
        at.Turning = -Fr * at.Cos / at.Z;
    return at;
}

double TBranch::RiseOf(const TAt& at) const { return (at.Z - Fr * at.Cos * FCos) / FSin; }

double TBranch::RiseRateOf(const TAt& at) const
{
    // dz/dphi = -y dy/dphi / z.
    return (-at.Y * at.Turning + Fr * at.Sin * FCos) / FSin;
}

double TBranch::Rise(double phi) const { return RiseOf(At(phi)); }

double TBranch::RiseRate(double phi, int side) const { return RiseRateOf(At(phi, side)); }

TPoint2D TBranch::HolePoint(double phi) const
{
    const TAt at = At(phi);
    return {RiseOf(at) * FCos - Fr * at.Cos * FSin, FR * std::atan2(at.Y, at.Z)};
}

TPoint2D TBranch::HoleTangent(double phi, int side) const
{
    const TAt at = At(phi, side);
    const double dx = RiseRateOf(at) * FCos + Fr * at.Sin * FSin;
    const double ds = FR * at.Turning, n = std::hypot(dx, ds);
    return {dx / n, ds / n};
}

TBranch::TPoint3D TBranch::Meeting(double phi) const
{
    const TAt at = At(phi);
    const double t = RiseOf(at), c = Fr * at.Cos;
    return {t * FCos - c * FSin, at.Y, t * FSin + c * FCos};
}

TBranch::TPoint3D TBranch::FreeEnd(double phi) const
{
    const double c = Fr * std::cos(phi);
    return {FLength * FCos - c * FSin, FOffset - Fr * std::sin(phi),
            FLength * FSin + c * FCos};
}
