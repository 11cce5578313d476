// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/pattern_shape.h"

#include "pattern/piece_labels.h"
#include "surface/development.h"
#include "surface/eccentric.h"
#include "geometry/affine.h"
#include "geometry/fitted_arcs.h"
#include "geometry/search.h"
#include "platform/extended.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <tuple>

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
    return LastHolding([&](double w) { return TabOn(inner, outer, gap, w).Fits(inner, outer); }, 0, upTo);
}

}  // namespace


double TextWidth(const QString& text, double size)
{
    double em = 0;
    for (const QChar c : text)
        em += c.unicode() >= 0x2000 ? 1 : 0.6;
    return em * size;
}

std::array<TPoint2D, 4> TextCorners(const TPatternText& text)
{
    const double half = TextWidth(text.Label == TPieceLabel::None ? text.Text : WidestWords(text.Label), text.Size) / 2;
    const double high = text.Size * 0.6;
    const TPoint2D along{std::cos(text.Angle), std::sin(text.Angle)}, up{-along.Y, along.X};
    const auto corner = [&](double a, double u) {
        return TPoint2D{text.At.X + a * along.X + u * up.X, text.At.Y + a * along.Y + u * up.Y};
    };
    return {corner(-half, -high), corner(half, -high), corner(half, high), corner(-half, high)};
}


namespace {
constexpr double kPieceGap = 10;  // mm between pieces laid side by side
constexpr double kNumberSize = 5;  // mm, the pieces' numbers
constexpr double kFitTolerance = 0.0005;  // mm between a fitted edge and the true one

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

// A label on one of a piece's generators, given by its two ends.
struct TGeneratorLabel {
    TPoint2D Top, Bottom;
    TPieceLabel Label;
};

// An angle as a text's baseline reads: turned by half a turn where it would
// read right to left, so within (-pi/2, pi/2].
double Readable(double angle)
{
    angle = std::remainder(angle, 2 * kPi);
    return angle > kPi / 2 ? angle - kPi : angle <= -kPi / 2 ? angle + kPi : angle;
}

// The baseline's angle for a text that stands across direction in.
double Across(TPoint2D in) { return Readable(std::atan2(-in.X, in.Y)); }

// The labels inside a piece: its ends beside their middles, its seams beside
// theirs, its outside face between its middle and its bottom edge, the
// generators' labels on them. Each is tried at spots round where it
// belongs, the nearest first. in is the way from the bottom edge's middle
// to the top's (or the apex), across long.
void AddPieceLabels(TPiece& piece, const TPieceFrame& f, TPoint2D in, double across,
                    const std::vector<TGeneratorLabel>& generators)
{
    TLabelRoom room(piece);
    const auto near = [](TPoint2D edge, TPoint2D inward) {
        return [=](double size) {
            // Half the box's height and the clearance from the edge, and a
            // little more for a curved edge's bulge.
            const double off = kLabelClear + 0.6 * size + 0.25;
            return SpotsAround(Plus(edge, inward, off), 3 * size, size / 3);
        };
    };
    if (!f.Inner.empty())
        AddLabel(piece, room, TPieceLabel::Top, Across(in), near(f.InnerMid, {-in.X, -in.Y}));
    AddLabel(piece, room, TPieceLabel::Bottom, Across(in), near(f.OuterMid, in));
    for (const auto& [from, to, inward] : {std::tuple{f.D1, f.C1, 1.0}, std::tuple{f.D2, f.C2, -1.0}}) {
        const double length = std::hypot(to.X - from.X, to.Y - from.Y);
        if (!(length > kPointSeam))
            continue;
        // Each edge runs down from its top end: inward of the left one is its
        // direction turned counterclockwise, of the right one clockwise.
        const TPoint2D u{(to.X - from.X) / length, (to.Y - from.Y) / length};
        AddLabel(piece, room, TPieceLabel::Seam, Readable(std::atan2(u.Y, u.X)),
                 near({(from.X + to.X) / 2, (from.Y + to.Y) / 2}, {-inward * u.Y, inward * u.X}));
    }
    // Round a point of the middle, as far as half across the piece.
    const auto within = [&](TPoint2D at) {
        return [=](double size) {
            const double reach = std::max(4 * size, across / 2);
            return SpotsAround(at, reach, std::max(size / 3, reach / 20));
        };
    };
    AddLabel(piece, room, TPieceLabel::OutsideFace, Across(in), within(Plus(f.OuterMid, in, across / 3)));
    for (const TGeneratorLabel& g : generators)
        AddLabel(piece, room, g.Label, Readable(std::atan2(g.Top.Y - g.Bottom.Y, g.Top.X - g.Bottom.X)),
                 within({(g.Top.X + g.Bottom.X) / 2, (g.Top.Y + g.Bottom.Y) / 2}));
}

TPiece PieceOf(const TPieceFrame& f, double w, double tabWidth, const TLengthUnit& unit, bool matchMarks,
               const std::vector<TGeneratorLabel>& generators = {})
{
    TPiece piece;
    // A straight edge where the ends meet is a point: no line, tab or tick.
    const double leftLength = std::hypot(f.C1.X - f.D1.X, f.C1.Y - f.D1.Y);
    const double length = std::hypot(f.C2.X - f.D2.X, f.C2.Y - f.D2.Y);
    const bool leftEdge = leftLength > kPointSeam, rightEdge = length > kPointSeam;
    if (leftEdge)
        piece.Cut.push_back(TSegment::Line(f.D1, f.C1));
    piece.Cut.insert(piece.Cut.end(), f.Outer.begin(), f.Outer.end());
    const TPoint2D u{(f.C2.X - f.D2.X) / length, (f.C2.Y - f.D2.Y) / length}, n{-u.Y, u.X};
    if (w > 0 && !rightEdge)
        throw EPatternRejected(QStringLiteral("継ぎ目では上下の辺が一点で出会うので、のりしろをつける辺がありません。"
                                              "The ends meet at the seam: there is no edge for a glue tab"),
                               QStringLiteral("seam"));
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
    } else if (rightEdge) {
        piece.Cut.push_back(TSegment::Line(f.C2, f.D2));
    }
    piece.Cut.insert(piece.Cut.end(), f.Inner.begin(), f.Inner.end());

    // The marks stand inside the outline, so that they stay on the part
    // when it is cut out: kTick long, or a third of the way across where the
    // piece is narrower. The middle of each curved (or bottom and top) edge
    // is marked along the generator there.
    const double across = f.Inner.empty() ? INFINITY : std::hypot(f.InnerMid.X - f.OuterMid.X, f.InnerMid.Y - f.OuterMid.Y);
    const TPoint2D in = f.Inner.empty() ? TPoint2D{-f.Outward.X, -f.Outward.Y}
                                        : TPoint2D{(f.InnerMid.X - f.OuterMid.X) / across, (f.InnerMid.Y - f.OuterMid.Y) / across};
    const double tick = std::min(kTick, across / 3);
    piece.Marks.push_back(TSegment::Line(f.OuterMid, Plus(f.OuterMid, in, tick)));
    if (!f.Inner.empty())
        piece.Marks.push_back(TSegment::Line(f.InnerMid, Plus(f.InnerMid, in, -tick)));
    // Edges that join a neighbour's carry a tick at their middle, inward.
    if (matchMarks) {
        const TPoint2D left{(f.D1.X + f.C1.X) / 2, (f.D1.Y + f.C1.Y) / 2}, right{(f.D2.X + f.C2.X) / 2, (f.D2.Y + f.C2.Y) / 2};
        const TPoint2D inLeft{-(f.C1.Y - f.D1.Y) / leftLength, (f.C1.X - f.D1.X) / leftLength};
        const double side = std::min(kTick, std::hypot(right.X - left.X, right.Y - left.Y) / 3);
        if (leftEdge)
            piece.Marks.push_back(TSegment::Line(left, Plus(left, inLeft, side)));
        if (rightEdge)
            piece.Marks.push_back(TSegment::Line(right, Plus(right, n, -side)));
    }
    AddPieceLabels(piece, f, in, std::isfinite(across) ? across : std::hypot(f.OuterMid.X - f.D1.X, f.OuterMid.Y - f.D1.Y),
                   generators);
    return piece;
}

}  // namespace

TPiece FramedPiece(const TPieceFrame& frame, double w, double tabWidth, const TLengthUnit& unit, bool matchMarks)
{
    return PieceOf(frame, w, tabWidth, unit, matchMarks);
}

TPiece Mapped(const TPiece& piece, const TAffine& map)
{
    const auto segments = [&](std::vector<TSegment> list) {
        for (TSegment& s : list)
            s = map(s);
        return list;
    };
    TPiece mapped{segments(piece.Cut), segments(piece.Folds), segments(piece.Marks), piece.Texts, segments(piece.Bends),
                  piece.BendNumbers, piece.Holes, piece.Scribed};
    for (std::vector<TSegment>& hole : mapped.Holes)
        hole = segments(hole);
    // A text turns with its piece, kept reading left to right; a box mirrored
    // about its middle is the box at the angle negated.
    for (TPatternText& t : mapped.Texts) {
        t.At = map(t.At);
        if (map.Turning() != 0 || map.Mirrored())
            t.Angle = Readable((map.Mirrored() ? -t.Angle : t.Angle) + map.Turning());
    }
    return mapped;
}

TBox ExtentOf(const TPiece& piece)
{
    TBox box;
    for (const auto* kind : {&piece.Cut, &piece.Folds, &piece.Marks, &piece.Bends})
        for (const TSegment& s : *kind)
            box.Add(s);
    for (const TPatternText& t : piece.Texts)
        for (const TPoint2D corner : TextCorners(t))
            box.Add(corner);
    return box;
}

namespace {
TPiece Moved(const TPiece& piece, double dx, double dy = 0) { return Mapped(piece, TAffine::Move(dx, dy)); }

}  // namespace

// The pieces side by side in cells as wide as the widest, numbered 1/N ...
// N/N inside each, nearest its box's middle, or below the lowest where the
// number fits nowhere inside.
TPatternShape SideBySide(std::vector<TPiece> pieces)
{
    const int count = int(pieces.size());
    std::vector<TBox> boxes;
    double lowest = std::numeric_limits<double>::infinity();
    for (const TPiece& piece : pieces) {
        boxes.push_back(ExtentOf(piece));
        lowest = std::min(lowest, boxes.back().Bottom);
    }
    // Clear of the lowest edge by a tick's length, where the marks stood.
    const double below = lowest - kTick - kNumberSize / 2;
    double cell = 0;
    for (int k = 0; k < count; ++k) {
        TBox& box = boxes[std::size_t(k)];
        if (count > 1) {
            TPiece& piece = pieces[std::size_t(k)];
            const QString number = QStringLiteral("%1/%2").arg(k + 1).arg(count);
            const TPoint2D middle{(box.Left + box.Right) / 2, (box.Bottom + box.Top) / 2};
            const double reach = std::max(box.Width(), box.Height()) / 2;
            TLabelRoom room(piece);
            // A coarse search at every size, then a finer one at the least for a narrow piece.
            auto inside = room.Take({{}, 0, number}, room.Sizes(), [&](double) { return SpotsAround(middle, reach, reach / 12); });
            if (!inside)
                inside = room.Take({{}, 0, number}, {kLeastLabelHeight}, [&](double size) {
                    return SpotsAround(middle, reach, std::max(size / 2, reach / 48));
                });
            piece.Texts.push_back(inside ? *inside : TPatternText{{middle.X, below}, kNumberSize, number});
            box = ExtentOf(piece);
            if (!inside)
                box.Add(TPoint2D{box.Left, below - kNumberSize});
        }
        cell = std::max(cell, box.Width());
    }
    TPatternShape shape;
    const double centre = (boxes.front().Left + boxes.front().Right) / 2;
    for (int k = 0; k < count; ++k) {
        const TBox& box = boxes[std::size_t(k)];
        TPiece placed = Moved(pieces[std::size_t(k)], k * (cell + kPieceGap) + (centre - (box.Left + box.Right) / 2));
        shape.Extent.Add(ExtentOf(placed));
        shape.Pieces.push_back(std::move(placed));
    }
    return shape;
}

namespace {

// A bend line's two ends, the top's first, at a fraction of its piece from its left edge.
using TGeneratorAt = std::function<std::pair<TPoint2D, TPoint2D>(double)>;
constexpr double kBendLabelSize = 3;  // mm

}  // namespace

void KeepLabelsClear(TPiece& piece)
{
    for (std::size_t t = 0; t < piece.Texts.size(); ++t) {
        TPatternText& label = piece.Texts[t];
        if (label.Label == TPieceLabel::None)
            continue;
        TPiece others = piece;
        others.Texts.erase(others.Texts.begin() + std::ptrdiff_t(t));
        TLabelRoom room(others);
        if (room.Fits(label))
            continue;
        std::vector<double> sizes;
        for (const double size : room.Sizes())
            if (size <= label.Size)
                sizes.push_back(size);
        const TPoint2D was = label.At;
        if (const auto moved = room.Take(label, sizes, [&](double size) { return SpotsAround(was, 6 * size, size / 3); }))
            label = *moved;
    }
}

void AddBends(TPiece& piece, const std::vector<TNumberedBend>& bends)
{
    if (bends.empty())
        return;
    for (const TNumberedBend& b : bends) {
        piece.Bends.push_back(TSegment::Line(b.Top, b.Bottom));
        piece.BendNumbers.push_back(b.Number);
    }
    // The labels off the lines, then the numbers beside them clear of the labels.
    KeepLabelsClear(piece);
    TLabelRoom room(piece);
    for (const TNumberedBend& b : bends) {
        const TPoint2D top = b.Top, bottom = b.Bottom;
        const double length = std::hypot(top.X - bottom.X, top.Y - bottom.Y);
        if (!(length > 0))
            continue;
        const TPoint2D up{(top.X - bottom.X) / length, (top.Y - bottom.Y) / length}, right{up.Y, -up.X};
        const QString number = QString::number(b.Number);
        const TPoint2D beside = Plus(Plus(bottom, up, std::min(length / 2, 2.5 * kBendLabelSize)), right,
                                     TextWidth(number, kBendLabelSize) / 2 + 0.5);
        // Where it fits nowhere near, it stands where it always would.
        const auto fitted = room.Take({beside, kBendLabelSize, number}, {kBendLabelSize, kLeastLabelHeight},
                                      [&](double size) { return SpotsAround(beside, 3 * size, size / 4); });
        piece.Texts.push_back(fitted ? *fitted : TPatternText{beside, kBendLabelSize, number});
    }
}

namespace {
// Piece k of pieces: the bend lines that lie within it, numbered beside
// their bottom ends. Line i of n lies (i - 1/2) / n of the way round from
// the seam, so that the seam falls midway between two; one on a piece's
// edge is that edge. A label a bend line crosses moves to the nearest spot
// clear of it, if there is one.
void AddBendLines(TPiece& piece, int k, int pieces, int lines, const TGeneratorAt& at)
{
    std::vector<TNumberedBend> bends;
    for (int i = 1; i <= lines; ++i) {
        const double f = (i - 0.5) / lines * pieces - k;
        if (!(f > 1e-9 && f < 1 - 1e-9))
            continue;
        const auto [top, bottom] = at(f);
        bends.push_back({i, top, bottom});
    }
    AddBends(piece, bends);
}

// Copies of one piece, each with its own bend lines.
std::vector<TPiece> Copies(const TPiece& piece, int pieces, int lines, const TGeneratorAt& at)
{
    std::vector<TPiece> copies(std::size_t(pieces), piece);
    for (int k = 0; k < pieces; ++k)
        AddBendLines(copies[std::size_t(k)], k, pieces, lines, at);
    return copies;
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

TPatternShape PatternShape(const TFrustum& cone, const TLengthUnit& unit, double tabWidth, int pieces, int bendLines)
{
    const double inner = StoreDouble(Extended(cone.OD) * unit.Millimetres);
    const double outer = StoreDouble(Extended(cone.OC) * unit.Millimetres);
    const double w = StoreDouble(Extended(tabWidth) * unit.Millimetres);
    CheckPieces(pieces, 2 * cone.HalfSector * outer);
    // Each piece is the sector of 1/pieces of the angle, about the same axis.
    const double h = cone.HalfSector / pieces;
    const TDevelopmentGeometry g = DevelopmentGeometry(inner, outer, h);
    const double left = -kPi / 2 - h, right = -kPi / 2 + h;
    TPieceFrame f{g.D1, g.C1, g.D2, g.C2, {TSegment::Arc(g.O, outer, left, right, g.C1, g.C2)}, {},
                  inner, outer, 2 * kPi - 2 * h};
    f.OuterMid = f.Outer.front().OnCircle(-kPi / 2);
    if (inner > 0) {
        f.Inner = {TSegment::Arc(g.O, inner, right, left, g.D2, g.D1)};
        f.InnerMid = f.Inner.front().OnCircle(-kPi / 2);
    }
    const TGeneratorAt at = [&](double fraction) {
        const TPoint2D ray{std::cos(left + 2 * h * fraction), std::sin(left + 2 * h * fraction)};
        return std::pair{Plus(g.O, ray, inner), Plus(g.O, ray, outer)};
    };
    return SideBySide(Copies(PieceOf(f, w, tabWidth, unit, pieces > 1), pieces, bendLines, at));
}

TPatternShape CylinderShape(double diameter, double height, const TLengthUnit& unit, double tabWidth, int pieces,
                            int bendLines)
{
    const double around = StoreDouble(Pi * diameter * unit.Millimetres);
    const double tall = StoreDouble(Extended(height) * unit.Millimetres);
    const double w = StoreDouble(Extended(tabWidth) * unit.Millimetres);
    CheckPieces(pieces, around);
    const double half = around / pieces / 2;
    const TPoint2D D1{-half, 0}, C1{-half, -tall}, D2{half, 0}, C2{half, -tall};
    TPieceFrame f{D1, C1, D2, C2, {TSegment::Line(C1, C2)}, {TSegment::Line(D2, D1)}, 0, tall, kPi};
    f.OuterMid = {(C1.X + C2.X) / 2, (C1.Y + C2.Y) / 2};
    f.InnerMid = {(D1.X + D2.X) / 2, (D1.Y + D2.Y) / 2};
    const TGeneratorAt at = [&](double fraction) {
        const double x = -half + 2 * half * fraction;
        return std::pair{TPoint2D{x, 0}, TPoint2D{x, -tall}};
    };
    return SideBySide(Copies(PieceOf(f, w, tabWidth, unit, pieces > 1), pieces, bendLines, at));
}

namespace {
TSegment Reversed(TSegment s)
{
    std::swap(s.From, s.To);
    std::swap(s.StartAngle, s.EndAngle);
    return s;
}
}  // namespace

std::vector<TSegment> TEccentricPiece::Outline() const
{
    std::vector<TSegment> outline{TSegment::Line(D1, C1)};
    outline.insert(outline.end(), Bottom.begin(), Bottom.end());
    outline.push_back(TSegment::Line(C2, D2));
    outline.insert(outline.end(), Top.begin(), Top.end());
    return outline;
}

TEccentricPiece EccentricPiece(const TEccentricCone& cone, double p0, double p1)
{
    TEccentricPiece piece;
    // The cone's piece turned about the apex, the cylinder's moved along its
    // cross-section, to stand about the downward axis.
    const double turn = cone.Cylinder() ? 0 : -kPi / 2 - (cone.Angle(p0) + cone.Angle(p1)) / 2;
    const double shift = cone.Cylinder() ? -(cone.Point(p0, true).X + cone.Point(p1, true).X) / 2 : 0;
    piece.Map = TAffine::Turn(turn).Then(TAffine::Move(shift, 0));
    const auto edge = [&](bool top, double from, double to) {
        return FittedArcs([&](double p) { return cone.Point(p, top); }, [&](double p) { return cone.Tangent(p, top); },
                          from, to, kFitTolerance);
    };
    const std::vector<TSegment> bottom = edge(false, p0, p1);
    for (const TSegment& s : bottom)
        piece.Bottom.push_back(piece.Map(s));
    // With the ends parallel, the top edge is the bottom one scaled about the
    // apex (moved up the cylinder's generators): so are the arcs fitted to it.
    if (cone.Top() > 0 && cone.EndsParallel())
        for (auto s = bottom.rbegin(); s != bottom.rend(); ++s)
            piece.Top.push_back(Reversed(piece.Map(cone.TopMap()(*s))));
    else if (cone.Top() > 0)
        for (const TSegment& s : edge(true, p1, p0))
            piece.Top.push_back(piece.Map(s));
    // Where the ends meet on a piece's edge (an end's plane through the
    // other end's circle), the two edges share that point exactly.
    if (!piece.Top.empty() && cone.GeneratorLength(p0) <= kPointSeam)
        piece.Top.back().To = piece.Bottom.front().From;
    if (!piece.Top.empty() && cone.GeneratorLength(p1) <= kPointSeam)
        piece.Top.front().From = piece.Bottom.back().To;
    piece.C1 = piece.Bottom.front().From;
    piece.C2 = piece.Bottom.back().To;
    piece.D1 = piece.Top.empty() ? piece.Map(TPoint2D{0, 0}) : piece.Top.back().To;
    piece.D2 = piece.Top.empty() ? piece.D1 : piece.Top.front().From;
    return piece;
}

namespace {
// The generators of the piece between p0 and p1 that say where it lies on
// the part: an elbow gore's throat (its shortest) and heel (its longest),
// or an eccentric cone's offset side, towards +x where p is 0; the seam's
// ones on its near edge.
std::vector<TGeneratorLabel> GeneratorLabels(const TEccentricCone& cone, const TEccentricPiece& e, double p0,
                                             double p1, bool gore)
{
    std::vector<std::pair<double, TPieceLabel>> wanted;
    if (gore) {
        wanted = {{cone.Seam(false), TPieceLabel::Throat}, {cone.Seam(true), TPieceLabel::Heel}};
    } else {
        // The generators across the axis lean alike but for the offset,
        // tan 0 + tan pi = 2 E / H.
        const auto lean = [&](double p) {
            const auto top = cone.InSpace(p, true), bottom = cone.InSpace(p, false);
            return (top.X - bottom.X) / (top.Z - bottom.Z);
        };
        if (lean(0) + lean(kPi) > 1e-9)
            wanted = {{0, TPieceLabel::OffsetSide}};
    }
    std::vector<TGeneratorLabel> labels;
    for (const auto& [p, label] : wanted) {
        // The turn of p that lies in [p0, p1).
        const double q = p0 + std::fmod(std::fmod(p - p0, 2 * kPi) + 2 * kPi, 2 * kPi);
        if (q < p1 - 1e-12)
            labels.push_back({e.Map(cone.Point(q, true)), e.Map(cone.Point(q, false)), label});
    }
    return labels;
}

// Piece k of pieces of an eccentric cone, between its generators at p0 and
// p1, with its tab (w millimetres) and the bend lines that fall within it;
// a gore's throat and heel labelled as such.
TPiece EccentricPieceOf(const TEccentricCone& cone, TEccentricPiece e, double p0, double p1, double w,
                        double tabWidth, const TLengthUnit& unit, int k, int pieces, int bendLines, bool gore = false)
{
    const std::vector<TGeneratorLabel> labels = GeneratorLabels(cone, e, p0, p1, gore);
    const auto ends = [&](double p) { return std::pair{e.Map(cone.Point(p, true)), e.Map(cone.Point(p, false))}; };
    TPieceFrame f{e.D1, e.C1, e.D2, e.C2, std::move(e.Bottom), std::move(e.Top),
                  cone.Distance(p1, true), cone.Distance(p1, false),
                  cone.Cylinder() ? kPi : 2 * kPi - (cone.Angle(p1) - cone.Angle(p0))};
    const double middle = (p0 + p1) / 2;
    std::tie(f.InnerMid, f.OuterMid) = ends(middle);
    if (!cone.Cylinder()) {
        const double length = std::hypot(f.OuterMid.X, f.OuterMid.Y);
        f.Outward = {f.OuterMid.X / length, f.OuterMid.Y / length};
    }
    TPiece piece = PieceOf(f, w, tabWidth, unit, pieces > 1, labels);
    AddBendLines(piece, k, pieces, bendLines, [&](double fraction) { return ends(p0 + (p1 - p0) * fraction); });
    return piece;
}
}  // namespace

TPatternShape EccentricShape(const TEccentricCone& cone, const TLengthUnit& unit, double tabWidth, int pieces,
                             int bendLines, bool seamLong, const TEccentricPiece* whole)
{
    CheckPieces(pieces, kPi * cone.Bottom());
    const double seam = cone.Seam(seamLong);
    std::vector<TPiece> placed;
    for (int k = 0; k < pieces; ++k) {
        const double p0 = seam + 2 * kPi * k / pieces, p1 = seam + 2 * kPi * (k + 1) / pieces;
        placed.push_back(EccentricPieceOf(cone, pieces == 1 && whole ? *whole : EccentricPiece(cone, p0, p1), p0, p1,
                                          tabWidth * unit.Millimetres, tabWidth, unit, k, pieces, bendLines));
    }
    return SideBySide(std::move(placed));
}

TPatternShape GoresShape(const std::vector<TEccentricCone>& gores, const TLengthUnit& unit, double tabWidth,
                         int bendLines, bool seamLong)
{
    std::vector<TPiece> placed;
    for (std::size_t k = 0; k < gores.size(); ++k) {
        const TEccentricCone& gore = gores[k];
        // A middle gore like the last one is that one again, not fitted anew.
        if (k > 0 && gore.SamePart(gores[k - 1])) {
            placed.push_back(placed.back());
            continue;
        }
        CheckPieces(1, kPi * gore.Bottom());
        const double seam = gore.Seam(seamLong);
        placed.push_back(EccentricPieceOf(gore, EccentricPiece(gore, seam, seam + 2 * kPi), seam, seam + 2 * kPi,
                                          tabWidth * unit.Millimetres, tabWidth, unit, 0, 1, bendLines, true));
    }
    return SideBySide(std::move(placed));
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
    for (const TPiece& p : shape.Pieces) {
        turned.Pieces.push_back(Mapped(p, TAffine::Turn(kPi / 2)));
        turned.Extent.Add(ExtentOf(turned.Pieces.back()));
    }
    return turned;
}

TPiece Placed(const TPiece& piece, double angle, bool mirrored, TPoint2D at)
{
    const TAffine map = (mirrored ? TAffine::Mirror() : TAffine()).Then(TAffine::Turn(angle)).Then(TAffine::Move(at.X, at.Y));
    TPiece placed = Mapped(piece, map);
    for (TPatternText& t : placed.Texts)
        if (mirrored && t.Label == TPieceLabel::OutsideFace) {
            t.Label = TPieceLabel::Mirrored;
            t.Text = BothWords(t.Label);
        }
    KeepLabelsClear(placed);
    return placed;
}
