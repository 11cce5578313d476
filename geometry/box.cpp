// SPDX-License-Identifier: GPL-3.0-or-later
#include "geometry/box.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Grows a box by points, segments and other boxes, and tests whether a segment meets one. An empty
// box has its sides at opposite infinities, so the minimum and maximum need no case for the first
// point, and adding an empty box changes nothing.
constexpr double kPi = std::numbers::pi;
}  // namespace

void TBox::Add(TPoint2D p)
{
    Left = std::min(Left, p.X);
    Right = std::max(Right, p.X);
    Bottom = std::min(Bottom, p.Y);
    Top = std::max(Top, p.Y);
}

void TBox::Add(const TSegment& s)
{
    Add(s.From);
    Add(s.To);
    if (!s.IsArc)
        return;
    // The circle's extreme points that the arc passes.
    const double lo = std::min(s.StartAngle, s.EndAngle), hi = std::max(s.StartAngle, s.EndAngle);
    // k counts quarter turns from the x axis. An arc from pi / 4 to 3 pi / 4 starts at k = 1 and
    // stops before k = 2, so only the circle's top point is added.
    for (double k = std::ceil(lo / (kPi / 2)); k * (kPi / 2) <= hi; ++k) {
        // Angles may be negative, and fmod keeps the sign: k = -1 becomes quarter 3, the bottom
        // point.
        const int quarter = int(std::fmod(std::fmod(k, 4) + 4, 4));
        const TPoint2D offsets[] = {{s.Radius, 0}, {0, s.Radius}, {-s.Radius, 0}, {0, -s.Radius}};
        Add(TPoint2D{s.Centre.X + offsets[quarter].X, s.Centre.Y + offsets[quarter].Y});
    }
}

void TBox::Add(const TBox& b)
{
    Left = std::min(Left, b.Left);
    Right = std::max(Right, b.Right);
    Bottom = std::min(Bottom, b.Bottom);
    Top = std::max(Top, b.Top);
}

namespace {
// Liang-Barsky: whether the line from a to b meets the box.
bool LineTouchesBox(TPoint2D a, TPoint2D b, const TBox& box)
{
    double t0 = 0, t1 = 1;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.X - box.Left, box.Right - a.X, a.Y - box.Bottom, box.Top - a.Y};
    for (int i = 0; i < 4; ++i) {
        // The line runs parallel to this side, so it's either outside it all along or not limited
        // by it.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
        } else if (p[i] < 0) {
            // The line enters past this side, and in the other branch leaves. From (-1, 1) to (3,
            // 1) against a box from 0 to 2 both ways, t0 becomes 0.25 and t1 0.75.
            t0 = std::max(t0, q[i] / p[i]);
        } else {
            t1 = std::min(t1, q[i] / p[i]);
        }
    }
    return t0 <= t1;
}
}  // namespace

bool TouchesBox(const TSegment& s, const TBox& box)
{
    const std::vector<TSegment> chords = Chords(s);
    return std::any_of(chords.begin(), chords.end(),
                       [&](const TSegment& c) { return LineTouchesBox(c.From, c.To, box); });
}
