// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/fitted_arcs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <string>

namespace {
constexpr double kPi = std::numbers::pi;

// The arc from p, leaving it along the unit tangent t, to q: the chord makes
// half the sweep with the tangent.
TSegment ArcFrom(TPoint2D p, TPoint2D t, TPoint2D q)
{
    const TPoint2D chord = Minus(q, p);
    const double side = Cross(t, chord), length2 = Dot(chord, chord);
    if (std::abs(side) <= 1e-12 * length2)
        return TSegment::Line(p, q);
    const double signedRadius = length2 / (2 * side);
    const double sweep = 2 * std::atan2(side, Dot(t, chord));
    // An arc that bulges less than a nanometre from its chord is that chord:
    // its radius would be beyond what readers draw well.
    if (std::abs(signedRadius) * (1 - std::cos(sweep / 2)) < 1e-6)
        return TSegment::Line(p, q);
    const TPoint2D centre = Along(p, {-t.Y, t.X}, signedRadius);
    const double start = std::atan2(p.Y - centre.Y, p.X - centre.X);
    return TSegment::Arc(centre, std::abs(signedRadius), start, start + sweep, p, q);
}

// The biarc whose two tangent lengths are equal; nothing where the tangents
// allow none.
std::optional<std::pair<TSegment, TSegment>> Biarc(TPoint2D p0, TPoint2D t0, TPoint2D p1, TPoint2D t1)
{
    const TPoint2D v = Minus(p1, p0), t{t0.X + t1.X, t0.Y + t1.Y};
    const double vt = Dot(v, t), vv = Dot(v, v), twice = 2 * (1 - Dot(t0, t1));
    double d;
    if (twice < 1e-12) {
        if (std::abs(Cross(t0, v)) <= 1e-12 * vv)
            return std::pair{TSegment::Line(p0, p1), TSegment::Line(p1, p1)};
        d = vv / (4 * Dot(v, t1));
    } else {
        d = (-vt + std::sqrt(vt * vt + twice * vv)) / twice;
    }
    if (!(d > 0) || !std::isfinite(d))
        return std::nullopt;
    const TPoint2D q0 = Along(p0, t0, d), q1 = Along(p1, t1, -d);
    const TPoint2D joint{(q0.X + q1.X) / 2, (q0.Y + q1.Y) / 2};
    const TPoint2D across = Minus(q1, q0);
    const double length = std::hypot(across.X, across.Y);
    if (!(length > 0))
        return std::nullopt;
    return std::pair{ArcFrom(p0, t0, joint), ArcFrom(joint, {across.X / length, across.Y / length}, p1)};
}

void Fit(const TCurvePoint& point, const TCurvePoint& tangent, double a, double b, TPoint2D pa, TPoint2D pb,
         double tolerance, int depth, std::vector<TSegment>& out)
{
    // The biarc, or the chord where the tangents allow none.
    const auto biarc = Biarc(pa, tangent(a), pb, tangent(b));
    std::vector<TSegment> spans{biarc ? biarc->first : TSegment::Line(pa, pb)};
    if (biarc && (biarc->second.IsArc || biarc->second.From.X != biarc->second.To.X ||
                  biarc->second.From.Y != biarc->second.To.Y))
        spans.push_back(biarc->second);
    bool close = true;
    for (int i = 1; close && i <= 5; ++i) {
        const TPoint2D p = point(a + (b - a) * i / 6);
        double nearest = std::numeric_limits<double>::infinity();
        for (const TSegment& s : spans)
            nearest = std::min(nearest, DistanceToSegment(s, p));
        close = nearest <= tolerance;
    }
    // Halving ends where the doubles do; past 10000 pieces the curve is no
    // curve a cutter can follow, and the pieces stand as they are.
    if (close || depth == 50 || std::abs(b - a) <= 1e-12 * std::abs(a) || out.size() > 10000) {
        out.insert(out.end(), spans.begin(), spans.end());
        return;
    }
    const double mid = (a + b) / 2;
    const TPoint2D pm = point(mid);
    Fit(point, tangent, a, mid, pa, pm, tolerance, depth + 1, out);
    Fit(point, tangent, mid, b, pm, pb, tolerance, depth + 1, out);
}
// The tangent at t against the curve's own points one and two steps on (the
// step signed the way the fit runs), -3 P(t) + 4 P(t + h) - P(t + 2h), as
// close as a difference either side: into the span alone, so that a curve
// may start at a corner.
// A tangent a fraction of a degree off still passes the fit's checks on
// short enough spans, as a zigzag of tiny arcs longer than the edge: that is
// a fault of the curve's derivative, and it stops the fit.
void CheckTangent(const TCurvePoint& point, const TCurvePoint& tangent, double t, double step)
{
    const TPoint2D at = point(t), next = point(t + step), after = point(t + 2 * step), given = tangent(t);
    const TPoint2D chord{4 * next.X - 3 * at.X - after.X, 4 * next.Y - 3 * at.Y - after.Y};
    const double length = std::hypot(chord.X, chord.Y);
    const double reach = std::max({std::abs(at.X), std::abs(at.Y), std::abs(after.X), std::abs(after.Y)});
    const double rounding = 8 * std::numeric_limits<double>::epsilon() * reach / length;
    const double off = std::abs(std::atan2(Cross(given, chord), Dot(given, chord)));
    if (length > 0 && std::isfinite(off) && off > 1e-3 + 10 * rounding)
        throw std::logic_error("a fitted curve's tangent is " + std::to_string(off * 180 / kPi) +
                               " degrees off its points at " + std::to_string(t));
}
}  // namespace


std::vector<TSegment> FittedArcs(const TCurvePoint& point, const TCurvePoint& tangent, double t0, double t1,
                                 double tolerance)
{
    // The way the edge runs, down the parameter too.
    const double sign = t1 < t0 ? -1 : 1;
    const TCurvePoint ahead = [&](double t) {
        const TPoint2D d = tangent(t);
        return TPoint2D{sign * d.X, sign * d.Y};
    };
    // Spans of at most an eighth of a turn of the parameter to begin with.
    const int spans = std::max(1, int(std::ceil(std::abs(t1 - t0) / (kPi / 8))));
    std::vector<TSegment> out;
    TPoint2D from = point(t0);
    for (int i = 1; i <= spans; ++i) {
        const double a = t0 + (t1 - t0) * (i - 1) / spans, b = i == spans ? t1 : t0 + (t1 - t0) * i / spans;
        const TPoint2D to = point(b);
        CheckTangent(point, ahead, a, 1e-5 * (b - a));
        Fit(point, ahead, a, b, from, to, tolerance, 0, out);
        from = to;
    }
    for (TSegment& s : out)
        s.Fitted = true;
    return out;
}
