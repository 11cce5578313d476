// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/pattern_shape.h"

#include "cone/development.h"
#include "platform/extended.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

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
    double BaseInset = 0;  // where the tab leaves the edge, from D2
    bool Fits(double inner, double outer) const { return inner + InnerInset < outer - Inset; }
};

TTab TabOn(double inner, double outer, double gap, double w)
{
    TTab t;
    t.Inset = t.InnerInset = std::min(w, (outer - inner) / 4);
    // Every point (x, y) of the tab, in the edge's frame from the apex, keeps
    // the clearance from the other edge, so that the strip between them can
    // be cut. Where the tab leaves the edge (y = 0) moves off D2 when D2 lies
    // too near: close to the apex, or in a narrow gap.
    const double clearance = std::min(1.0, w);
    if (gap < kPi / 2) {
        // Off the other edge's line: x sin(gap) - y cos(gap) >= clearance,
        // which the inner corners decide, at y = 0 and at the far side y = w.
        t.BaseInset = std::max(0.0, clearance / std::sin(gap) - inner);
        t.InnerInset = std::max({t.InnerInset, t.BaseInset, (w * std::cos(gap) + clearance) / std::sin(gap) - inner});
    } else if (gap < kPi) {
        // The other edge lies where x <= 0: x >= clearance is enough.
        t.BaseInset = std::max(0.0, clearance - inner);
        t.InnerInset = std::max(t.InnerInset, t.BaseInset);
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

std::vector<TSegment> ArcPieces(const TSegment& arc, double mostSweep)
{
    const double sweep = arc.EndAngle - arc.StartAngle;
    const int count = int(std::clamp(std::ceil(std::abs(sweep) / mostSweep), 1.0, 65536.0));
    std::vector<TSegment> pieces;
    pieces.reserve(std::size_t(count));
    double start = arc.StartAngle;
    TPoint2D from = arc.From;
    for (int i = 1; i <= count; ++i) {
        // Every split angle from the arc's start, so that no error adds up along it.
        const double end = i == count ? arc.EndAngle : arc.StartAngle + sweep * i / count;
        const TPoint2D to = i == count ? arc.To : arc.OnCircle(end);
        pieces.push_back(TSegment::Arc(arc.Centre, arc.Radius, start, end, from, to));
        start = end;
        from = to;
    }
    return pieces;
}

double TextWidth(const QString& text, double size)
{
    double em = 0;
    for (const QChar c : text)
        em += c.unicode() >= 0x2000 ? 1 : 0.6;
    return em * size;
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

namespace {
constexpr double kPieceGap = 10;  // mm between pieces laid side by side
constexpr double kNumberSize = 5;  // mm, the pieces' numbers

// One piece before it is placed: its corners as the development names them
// (D on the inner edge, C on the outer, 1 left, 2 right), its outer edge
// from C1 to C2 and inner edge from D2 to D1 (none where D1 is D2), and how
// far D2 and C2 lie from where the straight edges meet (the apex).
struct TPieceFrame {
    TPoint2D D1, C1, D2, C2;
    TSegment Outer;
    std::optional<TSegment> Inner;
    double InnerDistance = 0, OuterDistance = 0;
    double Gap = kPi;  // the free angle beyond the right edge
};

void RejectTab(double tabWidth, double widest, const TLengthUnit& unit)
{
    const double step = std::pow(10.0, -unit.Decimals);
    const double offered = std::floor(widest / unit.Millimetres / step) * step;
    const QString given = unit.Given(tabWidth);
    QString message = QStringLiteral("のりしろ（幅 %1）が扇形のすき間に入りません。").arg(given);
    message += offered > 0
                   ? QStringLiteral("幅を %1 以下にするか、片の数を増やしてください。A glue tab %2 wide does not fit the "
                                    "gap: at most %1, or more pieces")
                         .arg(unit.Length(offered), given)
                   : QStringLiteral("のりしろなしで作るか、片の数を増やしてください。A glue tab %1 wide does not fit the "
                                    "gap: none, or more pieces")
                         .arg(given);
    throw EPatternRejected(message, QStringLiteral("seam"));
}

TPiece PieceOf(const TPieceFrame& f, double w, double tabWidth, const TLengthUnit& unit, bool matchMarks)
{
    TPiece piece;
    piece.Cut.push_back(TSegment::Line(f.D1, f.C1));
    piece.Cut.push_back(f.Outer);
    const double length = std::hypot(f.C2.X - f.D2.X, f.C2.Y - f.D2.Y);
    const TPoint2D u{(f.C2.X - f.D2.X) / length, (f.C2.Y - f.D2.Y) / length}, n{-u.Y, u.X};
    if (w > 0) {
        const TTab tab = TabOn(f.InnerDistance, f.OuterDistance, f.Gap, w);
        if (!tab.Fits(f.InnerDistance, f.OuterDistance))
            RejectTab(tabWidth, WidestTab(f.InnerDistance, f.OuterDistance, f.Gap, w), unit);
        const TPoint2D a = Plus(Plus(f.D2, u, tab.InnerInset), n, w), b = Plus(Plus(f.C2, u, -tab.Inset), n, w);
        const TPoint2D base = Plus(f.D2, u, tab.BaseInset);
        piece.Cut.push_back(TSegment::Line(f.C2, b));
        piece.Cut.push_back(TSegment::Line(b, a));
        piece.Cut.push_back(TSegment::Line(a, base));
        if (tab.BaseInset > 0)
            piece.Cut.push_back(TSegment::Line(base, f.D2));
        piece.Folds.push_back(TSegment::Line(base, f.C2));
    } else {
        piece.Cut.push_back(TSegment::Line(f.C2, f.D2));
    }
    if (f.Inner)
        piece.Cut.push_back(*f.Inner);

    // The piece's middle, marked beyond both of its curved (or bottom and top) edges.
    const TPoint2D outerMid = f.Outer.IsArc ? f.Outer.OnCircle(-kPi / 2)
                                            : TPoint2D{(f.C1.X + f.C2.X) / 2, (f.C1.Y + f.C2.Y) / 2};
    piece.Marks.push_back(TSegment::Line(outerMid, {outerMid.X, outerMid.Y - kTick}));
    if (f.Inner) {
        const TPoint2D innerMid = f.Inner->IsArc ? f.Inner->OnCircle(-kPi / 2)
                                                 : TPoint2D{(f.D1.X + f.D2.X) / 2, (f.D1.Y + f.D2.Y) / 2};
        if (f.InnerDistance > kTick || !f.Inner->IsArc)
            piece.Marks.push_back(TSegment::Line(innerMid, {innerMid.X, innerMid.Y + kTick}));
    }
    // Edges that join a neighbour's carry a tick at their middle, outward.
    if (matchMarks) {
        const TPoint2D left{(f.D1.X + f.C1.X) / 2, (f.D1.Y + f.C1.Y) / 2}, right{(f.D2.X + f.C2.X) / 2, (f.D2.Y + f.C2.Y) / 2};
        const double leftLength = std::hypot(f.C1.X - f.D1.X, f.C1.Y - f.D1.Y);
        const TPoint2D outLeft{(f.C1.Y - f.D1.Y) / leftLength, -(f.C1.X - f.D1.X) / leftLength};
        piece.Marks.push_back(TSegment::Line(left, Plus(left, outLeft, kTick)));
        piece.Marks.push_back(TSegment::Line(right, Plus(right, n, kTick)));
    }
    return piece;
}

TBox ExtentOf(const TPiece& piece)
{
    TBox box;
    for (const auto* kind : {&piece.Cut, &piece.Folds, &piece.Marks})
        for (const TSegment& s : *kind)
            box.Add(s);
    // A text's box a little taller than its letters, for what a font sets above and below them.
    for (const TPatternText& t : piece.Texts)
        for (double side : {-1.0, 1.0})
            box.Add(TPoint2D{t.At.X + side * TextWidth(t.Text, t.Size) / 2, t.At.Y + side * t.Size * 0.6});
    return box;
}

TPiece Moved(TPiece piece, double dx, double dy = 0)
{
    const auto move = [&](TPoint2D& p) { p = {p.X + dx, p.Y + dy}; };
    for (auto* kind : {&piece.Cut, &piece.Folds, &piece.Marks})
        for (TSegment& s : *kind) {
            move(s.From);
            move(s.To);
            move(s.Centre);
        }
    for (TPatternText& t : piece.Texts)
        move(t.At);
    return piece;
}

// Copies of one piece side by side, numbered 1/N ... N/N below their middles.
TPatternShape SideBySide(const TPiece& piece, int pieces)
{
    TPiece numbered = piece;
    TBox one = ExtentOf(piece);
    const double below = one.Bottom - 1 - kNumberSize / 2;
    if (pieces > 1) {
        numbered.Texts.push_back({{(one.Left + one.Right) / 2, below}, kNumberSize, QString()});
        one = ExtentOf(numbered);
        one.Add(TPoint2D{one.Left, below - kNumberSize});
    }
    TPatternShape shape;
    for (int k = 0; k < pieces; ++k) {
        TPiece placed = Moved(numbered, k * (one.Width() + kPieceGap));
        if (pieces > 1)
            placed.Texts.back().Text = QStringLiteral("%1/%2").arg(k + 1).arg(pieces);
        shape.Extent.Add(ExtentOf(placed));
        shape.Pieces.push_back(std::move(placed));
    }
    return shape;
}

void CheckPieces(int pieces, double outerLength)
{
    // A piece narrower than a millimetre along its outer edge can't be cut.
    if (outerLength < 1)
        throw EPatternRejected(QStringLiteral("型紙の外側の辺が 1 mm に足りず、切り出せません。"
                                              "The pattern is less than 1 mm along its outer edge: too small to cut"));
    if (pieces < 1 || pieces > kMaxPieces || outerLength / pieces < 1)
        throw EPatternRejected(
            QStringLiteral("片の数は 1 から %1 まで、各片の外側の弧が 1 mm 以上になる数にしてください（%2）。"
                           "The number of pieces must be 1 to %1, each at least 1 mm along its outer edge: %2")
                .arg(kMaxPieces)
                .arg(pieces),
            QStringLiteral("pieces"));
}
}  // namespace

TPatternShape PatternShape(const TFrustum& cone, const TLengthUnit& unit, double tabWidth, int pieces)
{
    const double inner = StoreDouble(Extended(cone.OD) * unit.Millimetres);
    const double outer = StoreDouble(Extended(cone.OC) * unit.Millimetres);
    const double w = StoreDouble(Extended(tabWidth) * unit.Millimetres);
    CheckPieces(pieces, 2 * cone.HalfSector * outer);
    // Each piece is the sector of 1/pieces of the angle, about the same axis.
    const double h = cone.HalfSector / pieces;
    const TDevelopmentGeometry g = DevelopmentGeometry(inner, outer, h);
    const double left = -kPi / 2 - h, right = -kPi / 2 + h;
    TPieceFrame f{g.D1, g.C1, g.D2, g.C2, TSegment::Arc(g.O, outer, left, right, g.C1, g.C2), std::nullopt,
                  inner, outer, 2 * kPi - 2 * h};
    if (inner > 0)
        f.Inner = TSegment::Arc(g.O, inner, right, left, g.D2, g.D1);
    return SideBySide(PieceOf(f, w, tabWidth, unit, pieces > 1), pieces);
}

TPatternShape CylinderShape(double diameter, double height, const TLengthUnit& unit, double tabWidth, int pieces)
{
    const double around = StoreDouble(Pi * diameter * unit.Millimetres);
    const double tall = StoreDouble(Extended(height) * unit.Millimetres);
    const double w = StoreDouble(Extended(tabWidth) * unit.Millimetres);
    CheckPieces(pieces, around);
    const double half = around / pieces / 2;
    const TPoint2D D1{-half, 0}, C1{-half, -tall}, D2{half, 0}, C2{half, -tall};
    const TPieceFrame f{D1, C1, D2, C2, TSegment::Line(C1, C2), TSegment::Line(D2, D1), 0, tall, kPi};
    return SideBySide(PieceOf(f, w, tabWidth, unit, pieces > 1), pieces);
}

TPatternShape Shifted(const TPatternShape& shape, double dx, double dy)
{
    TPatternShape shifted;
    for (const TPiece& p : shape.Pieces) {
        shifted.Pieces.push_back(Moved(p, dx, dy));
        shifted.Extent.Add(ExtentOf(shifted.Pieces.back()));
    }
    return shifted;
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
        turned.Extent.Add(ExtentOf(q));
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

std::vector<TSegment> Chords(const TSegment& s)
{
    if (!s.IsArc)
        return {s};
    constexpr double kTolerance = 0.05;
    const double step = s.Radius > kTolerance ? 2 * std::acos(1 - kTolerance / s.Radius) : kPi;
    return ArcPieces(s, step);
}

bool TouchesBox(const TSegment& s, const TBox& box)
{
    const std::vector<TSegment> chords = Chords(s);
    return std::any_of(chords.begin(), chords.end(),
                       [&](const TSegment& c) { return LineTouchesBox(c.From, c.To, box); });
}
