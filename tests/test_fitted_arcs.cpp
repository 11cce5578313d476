// SPDX-License-Identifier: GPL-3.0-or-later
// The biarc fitter on curves whose points and tangents are known exactly:
// the arcs keep within the tolerance everywhere (not only where the fitter
// looks), join tangent to each other, and a tangent that disagrees with its
// curve stops the fit rather than turning into a zigzag of tiny arcs.

#include "geometry/fitted_arcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 0.0005;  // mm, as the patterns are fitted

struct TCurve {
    const char* Name;
    TCurvePoint Point, Tangent;
    double From, To;
};

TPoint2D Unit(double x, double y)
{
    const double length = std::hypot(x, y);
    return {x / length, y / length};
}

// The Cornu spiral of arc length 100 t and curvature t / 100, its
// Fresnel integrals from their power series: the integral of cos(s^2 / 2)
// is the sum of (-1)^n t^(4n+1) / ((4n+1) (2n)! 2^(2n)), of sin(s^2 / 2)
// the same with 4n+3, (2n+1)! and 2^(2n+1).
TPoint2D Cornu(double t)
{
    double c = 0, s = 0, term = t;  // t^(4n+1) / ((2n)! 2^(2n)), signed
    for (int n = 0; n < 40; ++n) {
        c += term / (4 * n + 1);
        const double next = term * t * t / (2 * (2 * n + 1));  // t^(4n+3) / ((2n+1)! 2^(2n+1))
        s += next / (4 * n + 3);
        term = -next * t * t / (2 * (2 * n + 2));
    }
    return {100 * c, 100 * s};
}

const TCurve kCurves[] = {
    {"Circle", [](double t) { return TPoint2D{100 * std::cos(t), 100 * std::sin(t)}; },
     [](double t) { return TPoint2D{-std::sin(t), std::cos(t)}; }, 0, 2 * kPi},
    {"EllipseBackwards", [](double t) { return TPoint2D{300 * std::cos(t), 40 * std::sin(t)}; },
     [](double t) { return Unit(-300 * std::sin(t), 40 * std::cos(t)); }, kPi, -kPi / 3},
    // A spiral whose curvature grows along it, as a clothoid's does.
    {"Spiral", [](double t) { return TPoint2D{(20 + 30 * t) * std::cos(t), (20 + 30 * t) * std::sin(t)}; },
     [](double t) { return Unit(30 * std::cos(t) - (20 + 30 * t) * std::sin(t), 30 * std::sin(t) + (20 + 30 * t) * std::cos(t)); },
     0, 3 * kPi},
    {"Cornu", Cornu, [](double t) { return TPoint2D{std::cos(t * t / 2), std::sin(t * t / 2)}; }, -1, 3},
    // From a corner, where the curve before its start turns away (two pipes
    // of one size meet so): the tangent is the curve's on its own side.
    {"FromACorner", [](double t) { return TPoint2D{100 * t, 100 * std::abs(std::sin(t))}; },
     [](double t) { return Unit(1, std::cos(t)); }, 0, kPi / 2},
};

TPoint2D Heading(const TSegment& s, bool atEnd)
{
    if (!s.IsArc)
        return Unit(s.To.X - s.From.X, s.To.Y - s.From.Y);
    const double a = atEnd ? s.EndAngle : s.StartAngle, turn = s.EndAngle > s.StartAngle ? 1 : -1;
    return {-turn * std::sin(a), turn * std::cos(a)};
}

TEST(FittedArcs, KeepWithinTheToleranceAndJoinTangent)
{
    for (const TCurve& c : kCurves) {
        const std::vector<TSegment> arcs = FittedArcs(c.Point, c.Tangent, c.From, c.To, kTolerance);
        ASSERT_FALSE(arcs.empty()) << c.Name;
        // Every point of the curve, far finer than the fitter's own checks, near some arc.
        for (int i = 0; i <= 4000; ++i) {
            const TPoint2D p = c.Point(c.From + (c.To - c.From) * i / 4000);
            double nearest = INFINITY;
            for (const TSegment& s : arcs)
                nearest = std::min(nearest, DistanceToSegment(s, p));
            ASSERT_LE(nearest, kTolerance * 1.01) << c.Name << " at " << i;
        }
        // Each arc's ends lie on its circle at its angles.
        for (const TSegment& s : arcs)
            if (s.IsArc) {
                const TPoint2D from = s.OnCircle(s.StartAngle), to = s.OnCircle(s.EndAngle);
                EXPECT_LT(std::hypot(from.X - s.From.X, from.Y - s.From.Y), 1e-9) << c.Name;
                EXPECT_LT(std::hypot(to.X - s.To.X, to.Y - s.To.Y), 1e-9) << c.Name;
            }
        // The arcs run end to end, tangent at every joint.
        for (std::size_t i = 0; i + 1 < arcs.size(); ++i) {
            EXPECT_LT(std::hypot(arcs[i].To.X - arcs[i + 1].From.X, arcs[i].To.Y - arcs[i + 1].From.Y), 1e-9) << c.Name;
            const TPoint2D a = Heading(arcs[i], true), b = Heading(arcs[i + 1], false);
            EXPECT_GT(a.X * b.X + a.Y * b.Y, std::cos(1e-6)) << c.Name << " joint " << i;
        }
        // A fit, not a polyline: few arcs for a smooth curve.
        EXPECT_LT(arcs.size(), 400u) << c.Name;
    }
}

TEST(FittedArcs, ATangentOffItsCurveStopsTheFit)
{
    const TCurve& circle = kCurves[0];
    for (const double off : {0.2, 1.5}) {  // degrees
        const double turn = off * kPi / 180;
        const TCurvePoint wrong = [&](double t) {
            const TPoint2D d = circle.Tangent(t);
            return TPoint2D{d.X * std::cos(turn) - d.Y * std::sin(turn), d.X * std::sin(turn) + d.Y * std::cos(turn)};
        };
        EXPECT_THROW(FittedArcs(circle.Point, wrong, 0, 2 * kPi, kTolerance), std::logic_error) << off;
    }
}
}  // namespace
