// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/segment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
}  // namespace

TPoint2D TSegment::OnCircle(double a) const
{
    return {Centre.X + Radius * std::cos(a), Centre.Y + Radius * std::sin(a)};
}

double DegreesInTurn(double radians)
{
    double d = std::fmod(radians * (180 / kPi), 360.0);
    if (d < 0)
        d += 360;
    // A tiny negative angle plus 360 rounds to 360 itself.
    return d < 360 ? d : 0;
}

std::vector<TSegment> ArcPieces(const TSegment& arc, double mostSweep)
{
    const double sweep = arc.EndAngle - arc.StartAngle;
    // A sweep of 0 in pieces of 0 (an arc of a radius beyond 10^30 split by
    // its bulge) is one piece, not a NaN of them.
    const double ratio = std::ceil(std::abs(sweep) / mostSweep);
    const int count = ratio > 1 ? int(std::min(ratio, 65536.0)) : 1;
    std::vector<TSegment> pieces;
    pieces.reserve(std::size_t(count));
    double start = arc.StartAngle;
    TPoint2D from = arc.From;
    for (int i = 1; i <= count; ++i) {
        // Every split angle from the arc's start, so that no error adds up along it.
        const double end = i == count ? arc.EndAngle : arc.StartAngle + sweep * i / count;
        const TPoint2D to = i == count ? arc.To : arc.OnCircle(end);
        TSegment piece = arc;
        piece.StartAngle = start;
        piece.EndAngle = end;
        piece.From = from;
        piece.To = to;
        pieces.push_back(piece);
        start = end;
        from = to;
    }
    return pieces;
}

std::vector<TSegment> Chords(const TSegment& s, double tolerance)
{
    if (!s.IsArc)
        return {s};
    // 2 acos(1 - t/r), written so that it stays above 0 however large r is.
    const double step = s.Radius > tolerance ? 4 * std::asin(std::sqrt(tolerance / s.Radius / 2)) : kPi;
    return ArcPieces(s, step);
}

double DistanceToSegment(const TSegment& s, TPoint2D p)
{
    if (s.IsArc) {
        // Within the sweep the circle is nearest, beyond it an end.
        const double lo = std::min(s.StartAngle, s.EndAngle), hi = std::max(s.StartAngle, s.EndAngle);
        double angle = std::atan2(p.Y - s.Centre.Y, p.X - s.Centre.X);
        angle += 2 * kPi * std::ceil((lo - angle) / (2 * kPi));
        if (angle <= hi)
            return std::abs(std::hypot(p.X - s.Centre.X, p.Y - s.Centre.Y) - s.Radius);
        return std::min(std::hypot(p.X - s.From.X, p.Y - s.From.Y), std::hypot(p.X - s.To.X, p.Y - s.To.Y));
    }
    const TPoint2D d = Minus(s.To, s.From);
    const double length2 = Dot(d, d);
    const double k = length2 > 0 ? std::clamp(Dot(Minus(p, s.From), d) / length2, 0.0, 1.0) : 0;
    const TPoint2D nearest = Along(s.From, d, k);
    return std::hypot(p.X - nearest.X, p.Y - nearest.Y);
}

double SegmentLength(const TSegment& s)
{
    return s.IsArc ? s.Radius * std::abs(s.EndAngle - s.StartAngle) : std::hypot(s.To.X - s.From.X, s.To.Y - s.From.Y);
}

double OutlineArea(const std::vector<TSegment>& outline)
{
    double twice = 0;
    for (const TSegment& s : outline) {
        twice += Cross(s.From, s.To);
        if (s.IsArc) {
            const double sweep = s.EndAngle - s.StartAngle;
            twice += s.Radius * s.Radius * (sweep - std::sin(sweep));
        }
    }
    return std::abs(twice) / 2;
}
