// SPDX-License-Identifier: GPL-3.0-or-later
#include "surface/eccentric.h"

#include "geometry/search.h"
#include "platform/errors.h"

#include <numbers>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double kPi = std::numbers::pi, kTwoPi = 2 * kPi;

// R - a cos p as (R - a) + 2 a sin^2(p / 2), p taken within half a turn of
// 0: where the apex stands over the bottom circle both terms are tiny, and
// R - a cos p would leave rounding noise that the integration chases.
// p within half a turn of 0; most are already.
double Reduced(double p) { return p >= -kPi && p <= kPi ? p : std::remainder(p, kTwoPi); }

double Across(double r, double a, double p)
{
    const double s = std::sin(Reduced(p) / 2);
    return (r - a) + 2 * a * s * s;
}

// theta'(p) of the cone whose apex (A, 0, Height) stands over the circle of
// radius R; on the cylinder x'(p), Height its generators' length S and H
// its rise. The cone's numbers rather than the cone, so that a copy of the
// cone integrates its own.
struct TSpeed {
    bool Cylinder;
    double R, A, H, Height;

    double operator()(double p) const
    {
        // sin p and 1 - cos p from the half angle, one sine and cosine for both.
        const double half = Reduced(p) / 2, sh = std::sin(half), s = 2 * sh * std::cos(half);
        if (Cylinder) {
            // 1 - (E / S)^2 sin^2 p as cos^2 p + (H / S)^2 sin^2 p: where the
            // pipe is sheared nearly flat the first form loses every digit about
            // p = pi / 2, and the integration chases the noise.
            const double c = (std::cos(half) - sh) * (std::cos(half) + sh), level = H / Height;
            return R * std::sqrt(c * c + level * level * s * s);
        }
        const double across = (R - A) + 2 * A * sh * sh;
        const double l2 = across * across + A * A * s * s + Height * Height;
        return R * std::sqrt(across * across + Height * Height) / l2;
    }
};

// Panels from -pi to pi that grow from the peak at 0 twice as wide each,
// both ways, the first width wide: no rule steps over the peak.
std::vector<double> AboutThePeak(double width)
{
    std::vector<double> ends{0};
    for (double w = width; w < kPi / 2; w *= 2)
        ends.push_back(w);
    ends.push_back(kPi);
    const std::size_t half = ends.size();
    for (std::size_t i = 1; i < half; ++i)
        ends.push_back(-ends[i]);
    std::sort(ends.begin(), ends.end());
    return ends;
}
}  // namespace

std::optional<TConeFault> TEccentricCone::FaultOf(double top, double bottom, double height, double offset,
                                                  double topSlope, double bottomSlope)
{
    for (const double v : {top, bottom, height, offset, topSlope, bottomSlope})
        if (!std::isfinite(v))
            return TConeFault::NotFinite;
    if (!(bottom > 0))
        return TConeFault::NoBottom;
    if (top < 0 || top > bottom)
        return TConeFault::TopOutOfRange;
    if (!(height > 0))
        return TConeFault::NoHeight;
    if (offset < 0)
        return TConeFault::NegativeOffset;
    if (!(std::abs(topSlope) < kPi / 2 && std::abs(bottomSlope) < kPi / 2))
        return TConeFault::EndAlongGenerators;
    return std::nullopt;
}

TEccentricCone::TEccentricCone(double top, double bottom, double height, double offset, double topSlope,
                               double bottomSlope)
    : FR(bottom / 2), FK(bottom > 0 ? top / bottom : 1), FE(offset), FH(height), FTanTop(std::tan(topSlope)),
      FTanBottom(std::tan(bottomSlope)), FFault(FaultOf(top, bottom, height, offset, topSlope, bottomSlope))
{
    if (FFault) {
        // Not a number for every measure, rather than a division by zero.
        FR = FK = FE = FH = FTanTop = FTanBottom = FA = FHeight = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (Cylinder()) {
        FHeight = std::hypot(FE, FH);
        FA = FE / FHeight;
    } else {
        FA = FE / (1 - FK);
        FHeight = FH / (1 - FK);
    }
    // The farthest point from the apex, squared, and the whole turn: beyond
    // the doubles, the cone is too.
    const double far = (FR + FA) * (FR + FA) + FHeight * FHeight;
    const TIntegrand speed = TSpeed{Cylinder(), FR, FA, FH, FHeight};
    if (!std::isfinite(far) || !std::isfinite(GaussLegendre(speed, -kPi, kPi)) || !std::isfinite(FR * FR * FHeight))
        throw EOverflow();
    // The turn from -pi to pi, where the doubles are finest about the speed's
    // peak at p = 0 (sharp where the apex nears the bottom circle, as wide
    // as the shortest generator over the circle's reach), to 1e-13 of it.
    const double width = std::clamp(0.01 * Distance(0, false) / std::max(FR, FA), 1e-15, 0.1);
    FTurn = TCumulativeIntegral(speed, AboutThePeak(width), 1e-13, 0);
}

double TEccentricCone::Speed(double p) const { return TSpeed{Cylinder(), FR, FA, FH, FHeight}(p); }

double TEccentricCone::Integral(double p) const { return FTurn.AtPeriodic(p); }

double TEccentricCone::Angle(double p) const { return Integral(p); }

double TEccentricCone::Along(double p, bool top) const
{
    const double slope = top ? FTanTop : FTanBottom;
    const double cx = top ? FE : 0, cz = top ? FH : 0;
    const double c = std::cos(p);
    if (Cylinder()) {
        // s = n.(C - B) / n.d, n = (-tan, 0, 1), d = (E, 0, H) / S.
        if (slope == 0)
            return top ? FHeight : 0;
        return (-slope * (cx - FR * c) + cz) / ((-slope * FE + FH) / FHeight);
    }
    const double across = Across(FR, FA, p), side = FA * std::sin(p);
    const double l = std::sqrt(across * across + side * side + FHeight * FHeight);
    if (slope == 0)
        return top ? FK * l : l;
    // t = L n.(C - A) / n.(B - A), A = (a, 0, h).
    return l * (-slope * (cx - FA) + (cz - FHeight)) / (-slope * (FR * c - FA) - FHeight);
}

double TEccentricCone::AlongRate(double p, bool top) const
{
    const double slope = top ? FTanTop : FTanBottom;
    const double s = std::sin(p);
    if (Cylinder())
        return slope == 0 ? 0 : -slope * FR * s / ((-slope * FE + FH) / FHeight);
    // L' = a R sin p / L; t = L N / D with D' = tan * R sin p.
    const double across = Across(FR, FA, p), side = FA * s;
    const double l = std::sqrt(across * across + side * side + FHeight * FHeight), rate = FA * FR * s / l;
    if (slope == 0)
        return top ? FK * rate : rate;
    const double n = -slope * (top ? FE - FA : -FA) + ((top ? FH : 0) - FHeight);
    const double d = -slope * (FR * std::cos(p) - FA) - FHeight;
    return n * (rate * d - l * slope * FR * s) / (d * d);
}

double TEccentricCone::Distance(double p, bool top) const
{
    return Cylinder() ? FHeight - Along(p, top) : Along(p, top);
}

double TEccentricCone::GeneratorLength(double p) const { return Distance(p, false) - Distance(p, true); }

TEccentricCone::TPoint3D TEccentricCone::InSpace(double p, bool top) const
{
    const double c = std::cos(p), s = std::sin(p), along = Along(p, top);
    if (Cylinder())
        return {FR * c + along * FE / FHeight, FR * s, along * FH / FHeight};
    const double x = FR * c - FA, y = FR * s, z = -FHeight, l = std::sqrt(x * x + y * y + z * z);
    return {FA + along * x / l, along * y / l, FHeight + along * z / l};
}

bool TEccentricCone::EndsApart() const
{
    for (int i = 0; i < 720; ++i) {
        const double p = kTwoPi * i / 720, top = Distance(p, true), bottom = Distance(p, false);
        if (!(bottom > top) || !std::isfinite(bottom) || (!Cylinder() && !(top >= 0)))
            return false;
        if (!Cylinder() && FK > 0 && !(top > 0))
            return false;
    }
    return true;
}

double TEccentricCone::EdgeLength(double p0, double p1, bool top) const
{
    if ((top ? FTanTop : FTanBottom) == 0)
        return (top ? FR * FK : FR) * (p1 - p0);
    // The speed of the plane section, by central differences, summed by
    // Gauss-Legendre over 64 spans.
    const auto speed = [&](double p) {
        const double h = 1e-6;
        const TPoint3D a = InSpace(p - h, top), b = InSpace(p + h, top);
        return std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y) + (b.Z - a.Z) * (b.Z - a.Z)) / (2 * h);
    };
    double sum = 0;
    for (int i = 0; i < 64; ++i)
        sum += GaussLegendre(speed, p0 + (p1 - p0) * i / 64, p0 + (p1 - p0) * (i + 1) / 64);
    return sum;
}

double TEccentricCone::Seam(bool longest) const
{
    // With level ends a generator grows with its distance from the apex's
    // side: the shortest at 0, the longest at pi.
    if (!Sloped())
        return longest ? kPi : 0;
    // The lengths are even in p: the search runs over half a turn, by
    // samples and then golden sections about the best of them.
    const auto length = [&](double p) { return longest ? -GeneratorLength(p) : GeneratorLength(p); };
    constexpr int kSamples = 360;
    int best = 0;
    for (int i = 1; i <= kSamples; ++i)
        if (length(kPi * best / kSamples) > length(kPi * i / kSamples))
            best = i;
    if (best == 0 || best == kSamples)
        return kPi * best / kSamples;  // 0 or pi exactly, where the ends' planes tilt
    return GoldenMinimum(length, kPi * (best - 1) / kSamples, kPi * (best + 1) / kSamples);
}

TPoint2D TEccentricCone::Point(double p, bool top) const
{
    if (Cylinder()) {
        const double y = FR * FA * std::cos(p);
        return {Integral(p), y - Distance(p, top)};
    }
    const double rho = Distance(p, top), angle = Integral(p);
    return {rho * std::cos(angle), rho * std::sin(angle)};
}

TAffine TEccentricCone::TopMap() const
{
    return Cylinder() ? TAffine::Move(0, GeneratorLength(0)) : TAffine::Scale(FK);
}

TPoint2D TEccentricCone::Tangent(double p, bool top) const
{
    // The point moves along its generator at Distance' and, on the cone,
    // across it at Distance times theta'; the cylinder's cross-section grows
    // at x'(p).
    const double along = Cylinder() ? -AlongRate(p, top) : AlongRate(p, top);
    TPoint2D t;
    if (Cylinder()) {
        t = {Speed(p), -FR * FA * std::sin(p) - along};
    } else {
        const double rho = Distance(p, top), angle = Integral(p), across = rho * Speed(p);
        t = {along * std::cos(angle) - across * std::sin(angle), along * std::sin(angle) + across * std::cos(angle)};
    }
    const double length = std::hypot(t.X, t.Y);
    return {t.X / length, t.Y / length};
}

double TEccentricCone::LateralArea() const
{
    // Strips between neighbouring generators: of width x'(p) dp times the
    // generator's length on the cylinder; on the cone, the triangle from the
    // apex to the bottom edge less the one to the top edge, each
    // t^2 |u'(p)| dp / 2, and |u'| is theta'.
    const auto strip = [this](double p) {
        const double bottom = Distance(p, false), top = Distance(p, true);
        return Speed(p) * (Cylinder() ? bottom - top : (bottom * bottom - top * top) / 2);
    };
    return FTurn.OnPanels(strip);
}

double TEccentricCone::Normal(double p) const
{
    // The normal (h cos p, h sin p, R - a cos p), scaled by 1 - k.
    const double across = FR * (1 - FK) - FE * std::cos(p);
    return std::sqrt(FH * FH + across * across) / FH;
}

double TEccentricCone::WallStep() const { return (Normal(0) + Normal(kPi)) / 2; }

double TEccentricCone::WallDeviation() const
{
    // The circle meets the true middle at p = 0 and pi; its centre moves by
    // half their difference, the same at both ends.
    const double shift = (Normal(0) - Normal(kPi)) / 2;
    double worst = 0;
    for (int i = 0; i <= 3600; ++i) {
        const double p = kTwoPi * i / 3600;
        worst = std::max(worst, std::abs(Normal(p) - WallStep() - shift * std::cos(p)) / 2);
    }
    return worst;
}
