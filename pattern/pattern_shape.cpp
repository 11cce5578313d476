#include "pattern/pattern_shape.h"

#include "cone/development.h"
#include "platform/extended.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kPi = std::numbers::pi;
constexpr double kTick = 3;  // mm, the centre marks beyond the arcs

TPoint2D Plus(TPoint2D p, TPoint2D v, double k) { return {p.X + k * v.X, p.Y + k * v.Y}; }

// The glue tab on the edge from D2 (radius inner) to C2 (radius outer),
// along u away from the apex; its outside is n. Only the gap of angle gap
// between this edge and the other one, counterclockwise, is free.
//
//        A'_________ B'        far side, width w from the edge
//        /           \         ends inset by a and b along the edge
//   D2 -+-------------+- C2    folded
//
// The inner end is angled further when the other edge comes near, so that
// the tab keeps a millimetre (at most its width) from it.
struct TTab {
    double Inset = 0, InnerInset = 0;
    bool Fits(double inner, double outer) const { return inner + InnerInset < outer - Inset; }
};

TTab TabOn(double inner, double outer, double gap, double w)
{
    TTab t;
    t.Inset = t.InnerInset = std::min(w, (outer - inner) / 4);
    if (gap < kPi / 2) {
        // The far corner (x, w), in the edge's frame, stays clear of the
        // other edge's line: x sin(gap) - w cos(gap) >= clearance.
        const double clearance = std::min(1.0, w);
        t.InnerInset = std::max(t.InnerInset, (w * std::cos(gap) + clearance) / std::sin(gap) - inner);
    }
    return t;
}

// The widest tab that fits, by halving: a tab only grows its insets with its width.
double WidestTab(double inner, double outer, double gap, double upTo)
{
    double fits = 0, fails = upTo;
    for (int i = 0; i < 60; ++i) {
        const double w = (fits + fails) / 2;
        (TabOn(inner, outer, gap, w).Fits(inner, outer) ? fits : fails) = w;
    }
    return fits;
}

TPoint2D Rotated(TPoint2D p) { return {-p.Y, p.X}; }
}  // namespace

TPoint2D TSegment::OnCircle(double a) const
{
    return {Centre.X + Radius * std::cos(a), Centre.Y + Radius * std::sin(a)};
}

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
    for (double k = std::ceil(lo / (kPi / 2)); k * (kPi / 2) <= hi; ++k) {
        const int quarter = int(std::fmod(std::fmod(k, 4) + 4, 4));
        const TPoint2D offsets[] = {{s.Radius, 0}, {0, s.Radius}, {-s.Radius, 0}, {0, -s.Radius}};
        Add(Plus(s.Centre, offsets[quarter], 1));
    }
}

void TBox::Add(const TBox& b)
{
    Left = std::min(Left, b.Left);
    Right = std::max(Right, b.Right);
    Bottom = std::min(Bottom, b.Bottom);
    Top = std::max(Top, b.Top);
}

TPatternShape PatternShape(const TFrustum& cone, const TLengthUnit& unit, double tabWidth)
{
    const double inner = StoreDouble(Extended(cone.OD) * unit.Millimetres);
    const double outer = StoreDouble(Extended(cone.OC) * unit.Millimetres);
    const double w = StoreDouble(Extended(tabWidth) * unit.Millimetres);
    const double h = cone.HalfSector;
    const TDevelopmentGeometry g = DevelopmentGeometry(inner, outer, h);
    const double left = -kPi / 2 - h, right = -kPi / 2 + h;

    TPiece piece;
    piece.Cut.push_back(TSegment::Line(g.D1, g.C1));
    piece.Cut.push_back(TSegment::Arc(g.O, outer, left, right, g.C1, g.C2));
    if (w > 0) {
        const double gap = 2 * kPi - 2 * h;
        const TTab tab = TabOn(inner, outer, gap, w);
        if (!tab.Fits(inner, outer)) {
            const double widest = WidestTab(inner, outer, gap, w) / unit.Millimetres;
            const double step = std::pow(10.0, -unit.Decimals);
            const double offered = std::floor(widest / step) * step;
            QString message = QStringLiteral("のりしろ（幅 %1）が扇形のすき間に入りません。").arg(unit.Length(tabWidth));
            message += offered > 0 ? QStringLiteral("幅を %1 以下にしてください").arg(unit.Length(offered))
                                   : QStringLiteral("のりしろなしで作ってください");
            throw EPatternRejected(message);
        }
        const TPoint2D u{std::sin(h), -std::cos(h)}, n{std::cos(h), std::sin(h)};
        const TPoint2D a = Plus(Plus(g.D2, u, tab.InnerInset), n, w), b = Plus(Plus(g.C2, u, -tab.Inset), n, w);
        piece.Cut.push_back(TSegment::Line(g.C2, b));
        piece.Cut.push_back(TSegment::Line(b, a));
        piece.Cut.push_back(TSegment::Line(a, g.D2));
        piece.Folds.push_back(TSegment::Line(g.D2, g.C2));
    } else {
        piece.Cut.push_back(TSegment::Line(g.C2, g.D2));
    }
    if (inner > 0)
        piece.Cut.push_back(TSegment::Arc(g.O, inner, right, left, g.D2, g.D1));

    // The piece's middle, marked beyond both arcs.
    piece.Marks.push_back(TSegment::Line({0, -outer}, {0, -outer - kTick}));
    if (inner > kTick)
        piece.Marks.push_back(TSegment::Line({0, -inner}, {0, -inner + kTick}));

    TPatternShape shape;
    shape.Pieces.push_back(piece);
    for (const TSegment& s : piece.Cut)
        shape.Extent.Add(s);
    for (const TSegment& s : piece.Marks)
        shape.Extent.Add(s);
    return shape;
}

TPatternShape Turned(const TPatternShape& shape)
{
    TPatternShape turned;
    const auto turn = [](std::vector<TSegment> segments) {
        for (TSegment& s : segments) {
            s.From = Rotated(s.From);
            s.To = Rotated(s.To);
            s.Centre = Rotated(s.Centre);
            s.StartAngle += kPi / 2;
            s.EndAngle += kPi / 2;
        }
        return segments;
    };
    for (const TPiece& p : shape.Pieces) {
        TPiece q{turn(p.Cut), turn(p.Folds), turn(p.Marks), p.Texts};
        for (TPatternText& t : q.Texts)
            t.At = Rotated(t.At);
        for (const auto* kind : {&q.Cut, &q.Folds, &q.Marks})
            for (const TSegment& s : *kind)
                turned.Extent.Add(s);
        turned.Pieces.push_back(std::move(q));
    }
    return turned;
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
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
        } else if (p[i] < 0) {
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
    if (!s.IsArc)
        return LineTouchesBox(s.From, s.To, box);
    constexpr double kTolerance = 0.05;
    const double sweep = s.EndAngle - s.StartAngle;
    const double step = s.Radius > kTolerance ? 2 * std::acos(1 - kTolerance / s.Radius) : kPi;
    const int chords = int(std::clamp(std::ceil(std::abs(sweep) / step), 1.0, 65536.0));
    TPoint2D from = s.From;
    for (int i = 1; i <= chords; ++i) {
        const TPoint2D to = i == chords ? s.To : s.OnCircle(s.StartAngle + sweep * i / chords);
        if (LineTouchesBox(from, to, box))
            return true;
        from = to;
    }
    return false;
}
