// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/affine.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace {
// Builds and combines plane maps, each held in two forms: a matrix with a move, which points and
// directions go through, and a turn, scale and mirror flag, which set an arc's angles and radius.
// A mapped arc takes its ends and centre from the first form and its angles from the second, so
// the two must describe the same map. Then and Inverse therefore work out both, and a map with
// unequal scales, which the second form can't describe, is marked as no similarity.
constexpr double kPi = std::numbers::pi;
}  // namespace

TAffine TAffine::Move(double dx, double dy)
{
    TAffine m;
    m.FDX = dx;
    m.FDY = dy;
    return m;
}

TAffine TAffine::Turn(double radians)
{
    TAffine m;
    // Quarter turns exactly: cos(pi / 2) is no 0 in doubles.
    const double quarters = radians / (kPi / 2);
    const bool whole = quarters == std::round(quarters) && std::abs(quarters) <= 8;
    // The remainder keeps the sign in C++, hence the added 4: a turn of -pi/2 is -1 quarters,
    // which gives q = 3, so cosine 0 and sine -1.
    const int q = whole ? ((int(quarters) % 4) + 4) % 4 : 0;
    const double c = whole ? (q == 0 ? 1 : q == 2 ? -1 : 0) : std::cos(radians);
    const double s = whole ? (q == 1 ? 1 : q == 3 ? -1 : 0) : std::sin(radians);
    m.FXX = c;
    m.FXY = -s;
    m.FYX = s;
    m.FYY = c;
    // Kept as given, not reduced: a full turn leaves points where they were but still adds 2 pi to
    // an arc's angles.
    m.FTurn = radians;
    return m;
}

TAffine TAffine::Turn(double radians, TPoint2D about)
{
    return Move(-about.X, -about.Y).Then(Turn(radians)).Then(Move(about.X, about.Y));
}

TAffine TAffine::Mirror()
{
    TAffine m;
    m.FXX = -1;
    m.FMirrored = true;
    return m;
}

TAffine TAffine::Scale(double k)
{
    TAffine m;
    m.FXX = m.FYY = k;
    // A negative scale is a half turn as well.
    m.FScale = std::abs(k);
    m.FTurn = k < 0 ? kPi : 0;
    return m;
}

TAffine TAffine::Scale(double kx, double ky)
{
    if (kx == ky)
        return Scale(kx);
    TAffine m;
    m.FXX = kx;
    m.FYY = ky;
    m.FSimilar = false;
    return m;
}

TAffine TAffine::Then(const TAffine& n) const
{
    TAffine m;
    // The matrix product with n on the left, because this map acts first. The earlier move goes
    // through n as well: Move(1, 0).Then(Turn(pi / 2)) takes the origin to (0, 1).
    m.FXX = n.FXX * FXX + n.FXY * FYX;
    m.FXY = n.FXX * FXY + n.FXY * FYY;
    m.FYX = n.FYX * FXX + n.FYY * FYX;
    m.FYY = n.FYX * FXY + n.FYY * FYY;
    m.FDX = n.FXX * FDX + n.FXY * FDY + n.FDX;
    m.FDY = n.FYX * FDX + n.FYY * FDY + n.FDY;
    // A mirror after a turn turns the other way: M R(t) = R(-t) M.
    m.FTurn = n.FMirrored ? n.FTurn - FTurn : n.FTurn + FTurn;
    m.FScale = n.FScale * FScale;
    m.FMirrored = n.FMirrored != FMirrored;
    m.FSimilar = n.FSimilar && FSimilar;
    return m;
}

TAffine TAffine::Inverse() const
{
    const double det = FXX * FYY - FXY * FYX;
    // Written as a negated comparison so that a NaN determinant is refused along with zero.
    if (!(std::abs(det) > 0) || !std::isfinite(det))
        throw std::logic_error("an affine map that folds the plane flat has no inverse");
    TAffine m;
    m.FXX = FYY / det;
    m.FXY = -FXY / det;
    m.FYX = -FYX / det;
    m.FYY = FXX / det;
    // The move back is the old move, negated, through the inverted linear part, so those four
    // values must be set first.
    m.FDX = -(m.FXX * FDX + m.FXY * FDY);
    m.FDY = -(m.FYX * FDX + m.FYY * FDY);
    // R(t) M undoes itself in its turn; R(t) alone by R(-t).
    m.FTurn = FMirrored ? FTurn : -FTurn;
    m.FScale = 1 / FScale;
    m.FMirrored = FMirrored;
    m.FSimilar = FSimilar;
    return m;
}

TPoint2D TAffine::operator()(TPoint2D p) const
{
    return {FXX * p.X + FXY * p.Y + FDX, FYX * p.X + FYY * p.Y + FDY};
}

TPoint2D TAffine::Direction(TPoint2D v) const { return {FXX * v.X + FXY * v.Y, FYX * v.X + FYY * v.Y}; }

TSegment TAffine::operator()(const TSegment& s) const
{
    TSegment m = s;
    m.From = (*this)(s.From);
    m.To = (*this)(s.To);
    if (!s.IsArc)
        return m;
    if (!FSimilar)
        throw std::logic_error("an arc under a shear or an unequal scale is no arc");
    // An arc from 0 to pi / 2, mirrored, runs from pi to pi / 2: its start (R, 0) has gone to (-R,
    // 0), which lies at angle pi.
    const auto angle = [&](double a) { return (FMirrored ? kPi - a : a) + FTurn; };
    m.Centre = (*this)(s.Centre);
    m.Radius = s.Radius * FScale;
    m.StartAngle = angle(s.StartAngle);
    m.EndAngle = angle(s.EndAngle);
    return m;
}
