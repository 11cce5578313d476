// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/pattern_shape.h"

#include "pattern/piece_labels.h"
#include "surface/development.h"
#include "surface/eccentric.h"
#include "geometry/affine.h"
#include "geometry/fitted_arcs.h"
#include "geometry/polygon.h"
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

// A square strip's ends leave the edge square to it (no insets) but where
// the other edge comes near.
TTab TabOn(double inner, double outer, double gap, double w, bool square = false)
{
    TTab t;
    t.Inset = t.InnerInset = square ? 0 : std::min(w, (outer - inner) / 4);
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
    const double half = TextWidth(text.Label == TPieceLabel::None || text.Label == TPieceLabel::Name ? text.Text : WidestWords(text.Label), text.Size) / 2;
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

// A length in the unit rounded down to its last decimal, for a refusal's
// offer of what fits.
double OfferedLength(double mm, const TLengthUnit& unit)
{
    const double step = std::pow(10.0, -unit.Decimals);
    return std::floor(mm / unit.Millimetres / step) * step;
}

// The join's name in Japanese, as the window offers it, and in English.
QString JoinLabel(TJoinKind kind) { return PatternOption(QStringLiteral("join")).ChoiceLabels[int(kind)]; }
QString JoinEnglish(TJoinKind kind)
{
    switch (kind) {
    case TJoinKind::Tab:
        break;
    case TJoinKind::Lap:
        return QStringLiteral("A lap");
    case TJoinKind::Lock:
        return QStringLiteral("A lock seam");
    case TJoinKind::Flange:
        return QStringLiteral("A flange");
    }
    return QStringLiteral("A glue tab");
}

// The join's allowance does not fit; widest mm would.
void RejectAllowance(const TJoin& join, double widest, const TLengthUnit& unit)
{
    const double offered = OfferedLength(widest, unit);
    const QString given = unit.Given(join.Width);
    if (join.Kind == TJoinKind::Tab) {
        QString message = QStringLiteral("のりしろ（幅 %1）が扇形のすき間に入りません。").arg(given);
        message += offered > 0
                       ? QStringLiteral("幅を %1 以下にするか、片の数を増やしてください。A glue tab %2 wide does not fit the "
                                        "gap: at most %1, or more pieces")
                             .arg(unit.Length(offered), given)
                       : QStringLiteral("のりしろなしで作るか、片の数を増やしてください。A glue tab %1 wide does not fit the "
                                        "gap: none, or more pieces")
                             .arg(given);
        throw EPatternRejected(message, join.WidthKey);
    }
    const QString label = JoinLabel(join.Kind), english = JoinEnglish(join.Kind);
    QString message = QStringLiteral("%1（幅 %2）が型紙やほかの継ぎしろに重なります。").arg(label, given);
    message += offered > 0 ? QStringLiteral("幅を %1 以下にしてください。%2 %3 wide would lie over the pattern: at most %1")
                                 .arg(unit.Length(offered), english, given)
                           : QStringLiteral("%1なしで作ってください。%2 %3 wide would lie over the pattern: none")
                                 .arg(label, english, given);
    throw EPatternRejected(message, join.WidthKey);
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

// A strip on a straight edge from d, inner from the apex, to c, outer from
// it, outward n, w wide: the tab's outline, square (or angled in near the
// other edge, gap away) for a lap or a lock. Its outline runs from c round
// to d; it leaves the edge at its base, and foldAt from the edge (0 for
// none) it is folded once more.
struct TStrip {
    std::vector<TPoint2D> Path;  // c, the far corners, the base, and d where the base is not d
    TSegment Edge;               // from the base to c, where it meets the part
    std::optional<TSegment> Fold;
    bool Fits = false;
};

TStrip StripOn(TPoint2D d, TPoint2D c, TPoint2D n, double inner, double outer, double gap, double w, bool square,
               double foldAt = 0)
{
    const double length = std::hypot(c.X - d.X, c.Y - d.Y);
    const TPoint2D u{(c.X - d.X) / length, (c.Y - d.Y) / length};
    const TTab tab = TabOn(inner, outer, gap, w, square);
    const TPoint2D a = Plus(Plus(d, u, tab.InnerInset), n, w), b = Plus(Plus(c, u, -tab.Inset), n, w);
    const TPoint2D base = Plus(d, u, tab.BaseInset);
    TStrip strip{{c, b, a, base}, TSegment::Line(base, c), std::nullopt, tab.Fits(inner, outer)};
    if (tab.BaseInset > 0)
        strip.Path.push_back(d);
    if (foldAt > 0) {
        const double k = foldAt / w;
        strip.Fold = TSegment::Line(Plus(base, {a.X - base.X, a.Y - base.Y}, k), Plus(c, {b.X - c.X, b.Y - c.Y}, k));
    }
    return strip;
}

// The way a segment of some length runs at its start or its end.
TPoint2D Tangent(const TSegment& s, bool atEnd)
{
    if (!s.IsArc) {
        const double length = std::hypot(s.To.X - s.From.X, s.To.Y - s.From.Y);
        return {(s.To.X - s.From.X) / length, (s.To.Y - s.From.Y) / length};
    }
    const double a = atEnd ? s.EndAngle : s.StartAngle, turn = s.EndAngle > s.StartAngle ? 1 : -1;
    return {-turn * std::sin(a), turn * std::cos(a)};
}

// The edge, running counterclockwise round its piece, moved w outward (to
// its right): a line parallel, an arc about its centre w larger or smaller.
// Where two pieces of it meet at a corner the moved ones are joined by an
// arc of radius w about it, or cut where they cross (lines); nothing where
// an arc would vanish or a corner turns inward between arcs.
std::optional<std::vector<TSegment>> Offset(std::vector<TSegment> edge, double w)
{
    std::erase_if(edge, [](const TSegment& s) { return !(SegmentLength(s) > 0); });
    if (edge.empty())
        return std::nullopt;
    std::vector<TSegment> moved;
    for (const TSegment& s : edge) {
        TSegment m = s;
        if (s.IsArc) {
            const double radius = s.Radius + (s.EndAngle > s.StartAngle ? w : -w);
            if (!(radius > 0))
                return std::nullopt;
            const double k = radius / s.Radius;
            m.Radius = radius;
            m.From = {s.Centre.X + (s.From.X - s.Centre.X) * k, s.Centre.Y + (s.From.Y - s.Centre.Y) * k};
            m.To = {s.Centre.X + (s.To.X - s.Centre.X) * k, s.Centre.Y + (s.To.Y - s.Centre.Y) * k};
        } else {
            const TPoint2D t = Tangent(s, false), out{t.Y, -t.X};
            m.From = Plus(s.From, out, w);
            m.To = Plus(s.To, out, w);
        }
        moved.push_back(m);
    }
    std::vector<TSegment> joined{moved.front()};
    for (std::size_t k = 1; k < moved.size(); ++k) {
        TSegment& last = joined.back();
        TSegment next = moved[k];
        const TPoint2D corner = edge[k].From;
        if (std::hypot(next.From.X - last.To.X, next.From.Y - last.To.Y) <= kPointSeam / 10) {
            next.From = last.To;
        } else if (Cross(Tangent(edge[k - 1], true), Tangent(edge[k], false)) > 0) {
            const double from = std::atan2(last.To.Y - corner.Y, last.To.X - corner.X);
            double to = std::atan2(next.From.Y - corner.Y, next.From.X - corner.X);
            while (to < from)
                to += 2 * kPi;
            joined.push_back(TSegment::Arc(corner, w, from, to, last.To, next.From));
        } else if (!last.IsArc && !next.IsArc) {
            // Where the two lines cross, within both.
            const TPoint2D p = last.From, r{last.To.X - p.X, last.To.Y - p.Y};
            const TPoint2D q = next.From, v{next.To.X - q.X, next.To.Y - q.Y};
            const TPoint2D pq{q.X - p.X, q.Y - p.Y};
            const double t = Cross(pq, v) / Cross(r, v), along = Cross(pq, r) / Cross(r, v);
            if (!(t > 0 && t < 1 && along > 0 && along < 1))
                return std::nullopt;
            last.To = next.From = Plus(p, r, t);
        } else {
            return std::nullopt;
        }
        joined.push_back(next);
    }
    return joined;
}

// The outline's corners, within the tolerance of the chords of its arcs.
bool OutlineCrossesItself(const std::vector<TSegment>& outline)
{
    TRing ring;
    for (const TSegment& s : outline)
        for (const TSegment& chord : Chords(s))
            if (ring.empty() || std::hypot(chord.From.X - ring.back().X, chord.From.Y - ring.back().Y) > kPointSeam)
                ring.push_back(chord.From);
    return CrossesItself(ring);
}

// A piece's outline with its join w millimetres wide, its folds and marks,
// whether the join fits, and how wide the allowance is on each straight edge
// and the bottom one, where the notches go into it.
struct TJoined {
    std::vector<TSegment> Cut, Folds, Marks;
    bool Fits = true;
    double Left = 0, Right = 0, Bottom = 0;
};

TJoined Joined(const TPieceFrame& f, TJoinKind kind, double w)
{
    TJoined j;
    const double leftLength = std::hypot(f.C1.X - f.D1.X, f.C1.Y - f.D1.Y);
    const double length = std::hypot(f.C2.X - f.D2.X, f.C2.Y - f.D2.Y);
    const TPoint2D u{(f.C2.X - f.D2.X) / length, (f.C2.Y - f.D2.Y) / length}, n{-u.Y, u.X};
    const bool leftEdge = leftLength > kPointSeam, rightEdge = length > kPointSeam;
    const bool strips = w > 0 && kind != TJoinKind::Flange, lock = w > 0 && kind == TJoinKind::Lock;
    const bool square = kind != TJoinKind::Tab;
    // A lock's two strips share the gap between the edges, each up to the
    // line halfway across it; parallel edges (a gap of a half turn) have none.
    const double gap = lock && f.Gap < kPi ? f.Gap / 2 : f.Gap;
    const double strip = lock ? 1.5 * w : w;
    const auto add = [&](const std::vector<TPoint2D>& path) {
        for (std::size_t k = 0; k + 1 < path.size(); ++k)
            j.Cut.push_back(TSegment::Line(path[k], path[k + 1]));
    };
    if (lock && leftEdge) {
        // The left edge's distances from where the straight edges meet.
        const TPoint2D apex = Plus(f.D2, u, -f.InnerDistance);
        const double inner = f.Gap < kPi ? std::hypot(f.D1.X - apex.X, f.D1.Y - apex.Y) : f.InnerDistance;
        const TPoint2D ul{(f.C1.X - f.D1.X) / leftLength, (f.C1.Y - f.D1.Y) / leftLength};
        TStrip left = StripOn(f.D1, f.C1, {ul.Y, -ul.X}, inner, inner + leftLength, gap, strip, true, strip - w);
        std::reverse(left.Path.begin(), left.Path.end());
        add(left.Path);
        j.Folds.push_back(*left.Fold);
        j.Fits = left.Fits;
        j.Left = strip;
    } else if (leftEdge) {
        j.Cut.push_back(TSegment::Line(f.D1, f.C1));
    }
    if (w > 0 && kind == TJoinKind::Flange) {
        const auto moved = Offset(f.Outer, w);
        if (!moved)
            return {{}, {}, {}, false};
        j.Cut.push_back(TSegment::Line(f.C1, moved->front().From));
        j.Cut.insert(j.Cut.end(), moved->begin(), moved->end());
        j.Cut.push_back(TSegment::Line(moved->back().To, f.C2));
        j.Folds = f.Outer;
        j.Bottom = w;
    } else {
        j.Cut.insert(j.Cut.end(), f.Outer.begin(), f.Outer.end());
    }
    if (strips && rightEdge) {
        const TStrip right = StripOn(f.D2, f.C2, n, f.InnerDistance, f.OuterDistance, gap, strip, square,
                                     lock ? strip - w : 0);
        add(right.Path);
        if (kind == TJoinKind::Lap)
            j.Marks.push_back(right.Edge);
        else
            j.Folds.push_back(right.Fold ? *right.Fold : right.Edge);
        j.Fits = j.Fits && right.Fits;
        j.Right = strip;
    } else if (rightEdge) {
        j.Cut.push_back(TSegment::Line(f.C2, f.D2));
    }
    j.Cut.insert(j.Cut.end(), f.Inner.begin(), f.Inner.end());
    // A tab only grows its insets with its width; the others must not cross the part.
    if (square && w > 0)
        j.Fits = j.Fits && !OutlineCrossesItself(j.Cut);
    return j;
}

// Where on the segment, as a share of it from its start, lies the point of
// it nearest to p.
double NearestShare(const TSegment& s, TPoint2D p)
{
    if (!s.IsArc) {
        const double dx = s.To.X - s.From.X, dy = s.To.Y - s.From.Y, square = dx * dx + dy * dy;
        return square > 0 ? std::clamp(((p.X - s.From.X) * dx + (p.Y - s.From.Y) * dy) / square, 0.0, 1.0) : 0;
    }
    const double sweep = s.EndAngle - s.StartAngle, middle = (s.StartAngle + s.EndAngle) / 2;
    const double a = middle + std::remainder(std::atan2(p.Y - s.Centre.Y, p.X - s.Centre.X) - middle, 2 * kPi);
    return sweep != 0 ? std::clamp((a - s.StartAngle) / sweep, 0.0, 1.0) : 0;
}

TPoint2D PointAt(const TSegment& s, double t)
{
    if (t <= 0)
        return s.From;
    if (t >= 1)
        return s.To;
    return s.IsArc ? s.OnCircle(s.StartAngle + t * (s.EndAngle - s.StartAngle))
                   : TPoint2D{s.From.X + t * (s.To.X - s.From.X), s.From.Y + t * (s.To.Y - s.From.Y)};
}

// The part of the segment between the shares t0 and t1 of it.
TSegment Between(TSegment s, double t0, double t1)
{
    const TPoint2D from = PointAt(s, t0), to = PointAt(s, t1);
    const double sweep = s.EndAngle - s.StartAngle;
    s.EndAngle = s.StartAngle + t1 * sweep;
    s.StartAngle += t0 * sweep;
    s.From = from;
    s.To = to;
    return s;
}

// The outline with a V notch where the point of it nearest to at lies: its
// mouth depth wide along the outline there, its tip depth from there along
// inward. Nothing where the mouth would run off the outline's ends.
std::optional<std::vector<TSegment>> Notched(const std::vector<TSegment>& cut, TPoint2D at, TPoint2D inward,
                                             double depth)
{
    std::size_t i = 0;
    double t = 0, best = INFINITY;
    for (std::size_t k = 0; k < cut.size(); ++k) {
        const double share = NearestShare(cut[k], at);
        const TPoint2D p = PointAt(cut[k], share);
        if (const double off = std::hypot(p.X - at.X, p.Y - at.Y); off < best)
            best = off, i = k, t = share;
    }
    const TPoint2D place = PointAt(cut[i], t);
    const TPoint2D tip = Plus(place, inward, depth);
    // Half the mouth back along the outline, then half on.
    std::size_t first = i, last = i;
    double t0 = t, t1 = t, back = depth / 2, on = depth / 2;
    while (back > SegmentLength(cut[first]) * t0) {
        back -= SegmentLength(cut[first]) * t0;
        if (first == 0)
            return std::nullopt;
        t0 = 1;
        --first;
    }
    if (back > 0)
        t0 -= back / SegmentLength(cut[first]);
    while (on > SegmentLength(cut[last]) * (1 - t1)) {
        on -= SegmentLength(cut[last]) * (1 - t1);
        if (last + 1 == cut.size())
            return std::nullopt;
        t1 = 0;
        ++last;
    }
    if (on > 0)
        t1 += on / SegmentLength(cut[last]);
    std::vector<TSegment> notched(cut.begin(), cut.begin() + std::ptrdiff_t(first));
    if (t0 > 0)
        notched.push_back(Between(cut[first], 0, t0));
    const TPoint2D mouth0 = PointAt(cut[first], t0), mouth1 = PointAt(cut[last], t1);
    notched.push_back(TSegment::Line(mouth0, tip));
    notched.push_back(TSegment::Line(tip, mouth1));
    if (t1 < 1)
        notched.push_back(Between(cut[last], t1, 1));
    notched.insert(notched.end(), cut.begin() + std::ptrdiff_t(last) + 1, cut.end());
    return notched;
}

// Notches depth mm deep, more than the most that works.
[[noreturn]] void RejectNotches(double notchDepth, double most, const TLengthUnit& unit)
{
    const double offered = OfferedLength(most, unit);
    const QString given = unit.Given(notchDepth);
    throw EPatternRejected(
        QStringLiteral("Vノッチ（深さ %1）が深すぎます。片の幅の 3 分の 1 まで、継ぎ手の幅までにして、%2 以下にしてください。"
                       "V notches %1 deep are too deep: at most a third of the way across the piece and no deeper than "
                       "the allowance, %2")
            .arg(given, offered > 0 ? unit.Length(offered) : QStringLiteral("0 ") + unit.Name),
        QStringLiteral("notches"));
}

TPiece PieceOf(const TPieceFrame& f, double w, const TJoin& join, const TLengthUnit& unit, bool matchMarks,
               const std::vector<TGeneratorLabel>& generators = {})
{
    TPiece piece;
    // A straight edge where the ends meet is a point: no line, tab or tick.
    const double leftLength = std::hypot(f.C1.X - f.D1.X, f.C1.Y - f.D1.Y);
    const double length = std::hypot(f.C2.X - f.D2.X, f.C2.Y - f.D2.Y);
    const bool leftEdge = leftLength > kPointSeam, rightEdge = length > kPointSeam;
    for (const auto& [from, to, edge] : {std::tuple{f.D1, f.C1, leftEdge}, std::tuple{f.D2, f.C2, rightEdge}})
        if (edge)
            piece.Seams.push_back(TSegment::Line(from, to));
    const TPoint2D n{-(f.C2.Y - f.D2.Y) / length, (f.C2.X - f.D2.X) / length};
    const bool strips = w > 0 && join.Kind != TJoinKind::Flange;
    if (strips && (!rightEdge || (join.Kind == TJoinKind::Lock && !leftEdge))) {
        if (join.Kind == TJoinKind::Tab)
            throw EPatternRejected(QStringLiteral("継ぎ目では上下の辺が一点で出会うので、のりしろをつける辺がありません。"
                                                  "The ends meet at the seam: there is no edge for a glue tab"),
                                   join.WidthKey);
        throw EPatternRejected(QStringLiteral("継ぎ目では上下の辺が一点で出会うので、%1をつける辺がありません。"
                                              "The ends meet at the seam: there is no edge for %2")
                                   .arg(JoinLabel(join.Kind), JoinEnglish(join.Kind).toLower()),
                               join.WidthKey);
    }
    TJoined joined = Joined(f, join.Kind, w);
    if (!joined.Fits)
        RejectAllowance(join, LastHolding([&](double v) { return Joined(f, join.Kind, v).Fits; }, 0, w), unit);
    piece.Cut = std::move(joined.Cut);
    piece.Folds = std::move(joined.Folds);
    piece.Marks = std::move(joined.Marks);

    // The marks stand inside the outline, so that they stay on the part
    // when it is cut out: kTick long, or a third of the way across where the
    // piece is narrower. The middle of each curved (or bottom and top) edge
    // is marked along the generator there. Edges that join a neighbour's
    // carry a tick at their middle, inward. With notches each is a V cut
    // into the outline there, or into the allowance's free edge beyond it.
    const double across = f.Inner.empty() ? INFINITY : std::hypot(f.InnerMid.X - f.OuterMid.X, f.InnerMid.Y - f.OuterMid.Y);
    const TPoint2D in = f.Inner.empty() ? TPoint2D{-f.Outward.X, -f.Outward.Y}
                                        : TPoint2D{(f.InnerMid.X - f.OuterMid.X) / across, (f.InnerMid.Y - f.OuterMid.Y) / across};
    // A notch goes no deeper than a third of the way across, where the
    // piece has no inner edge from its outer edge's middle to its top corner.
    const double third = (std::isfinite(across) ? across : std::hypot(f.OuterMid.X - f.D1.X, f.OuterMid.Y - f.D1.Y)) / 3;
    // Its notch goes into the allowance's free edge straight across from
    // it: along a straight edge's normal, or the flange's.
    struct TMatchMark {
        TPoint2D At, Inward;
        double Tick, Deepest, Allowance;
        TPoint2D Across{-Inward.X, -Inward.Y};
    };
    std::vector<TMatchMark> marks{{f.OuterMid, in, std::min(kTick, across / 3), third, joined.Bottom}};
    if (joined.Bottom > 0) {
        const TSegment& s = *std::min_element(f.Outer.begin(), f.Outer.end(), [&](const TSegment& a, const TSegment& b) {
            return DistanceToSegment(a, f.OuterMid) < DistanceToSegment(b, f.OuterMid);
        });
        const TPoint2D t = s.IsArc ? TPoint2D{-(f.OuterMid.Y - s.Centre.Y), f.OuterMid.X - s.Centre.X}
                                   : TPoint2D{s.To.X - s.From.X, s.To.Y - s.From.Y};
        if (const double length = std::hypot(t.X, t.Y); length > 0) {
            const double k = (s.IsArc && s.EndAngle < s.StartAngle ? -1 : 1) / length;
            marks.front().Across = {k * t.Y, -k * t.X};  // right of the way round
        }
    }
    if (!f.Inner.empty())
        marks.push_back({f.InnerMid, {-in.X, -in.Y}, std::min(kTick, across / 3), third, 0});
    if (matchMarks) {
        const TPoint2D left{(f.D1.X + f.C1.X) / 2, (f.D1.Y + f.C1.Y) / 2}, right{(f.D2.X + f.C2.X) / 2, (f.D2.Y + f.C2.Y) / 2};
        const TPoint2D inLeft{-(f.C1.Y - f.D1.Y) / leftLength, (f.C1.X - f.D1.X) / leftLength};
        const double between = std::hypot(right.X - left.X, right.Y - left.Y) / 3, side = std::min(kTick, between);
        if (leftEdge)
            marks.push_back({left, inLeft, side, between, joined.Left});
        if (rightEdge)
            marks.push_back({right, {-n.X, -n.Y}, side, between, joined.Right});
    }
    const double depth = join.NotchDepth * unit.Millimetres;
    if (depth > 0) {
        double most = INFINITY;
        for (const TMatchMark& m : marks)
            most = std::min({most, m.Deepest, m.Allowance > 0 ? m.Allowance : INFINITY});
        if (depth > most)
            RejectNotches(join.NotchDepth, most, unit);
        for (const TMatchMark& m : marks) {
            auto notched = Notched(piece.Cut, Plus(m.At, m.Across, m.Allowance),
                                   m.Allowance > 0 ? TPoint2D{-m.Across.X, -m.Across.Y} : m.Inward, depth);
            if (!notched)
                RejectNotches(join.NotchDepth, 0, unit);
            piece.Cut = std::move(*notched);
        }
    } else {
        for (const TMatchMark& m : marks)
            piece.Marks.push_back(TSegment::Line(m.At, Plus(m.At, m.Inward, m.Tick)));
    }
    AddPieceLabels(piece, f, in, std::isfinite(across) ? across : std::hypot(f.OuterMid.X - f.D1.X, f.OuterMid.Y - f.D1.Y),
                   generators);
    return piece;
}

}  // namespace

TPiece FramedPiece(const TPieceFrame& frame, const TJoin& join, const TLengthUnit& unit, bool matchMarks)
{
    return PieceOf(frame, join.Width * unit.Millimetres, join, unit, matchMarks);
}

TPiece Mapped(const TPiece& piece, const TAffine& map)
{
    const auto segments = [&](std::vector<TSegment> list) {
        for (TSegment& s : list)
            s = map(s);
        return list;
    };
    TPiece mapped{segments(piece.Cut), segments(piece.Folds), segments(piece.Marks), piece.Texts, segments(piece.Bends),
                  piece.BendNumbers, segments(piece.Seams), piece.Holes, piece.Scribed};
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

std::optional<TPatternText> TextInside(const TPiece& piece, const QString& text)
{
    const TBox box = ExtentOf(piece);
    const TPoint2D middle{(box.Left + box.Right) / 2, (box.Bottom + box.Top) / 2};
    const double reach = std::max(box.Width(), box.Height()) / 2;
    TLabelRoom room(piece);
    // A coarse search at every size, then a finer one at the least for a narrow piece.
    auto inside = room.Take({{}, 0, text}, room.Sizes(), [&](double) { return SpotsAround(middle, reach, reach / 12); });
    if (!inside)
        inside = room.Take({{}, 0, text}, {kLeastLabelHeight}, [&](double size) {
            return SpotsAround(middle, reach, std::max(size / 2, reach / 48));
        });
    return inside;
}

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
            const auto inside = TextInside(piece, number);
            piece.Texts.push_back(inside ? *inside : TPatternText{{(box.Left + box.Right) / 2, below}, kNumberSize, number});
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

TPatternShape PatternShape(const TFrustum& cone, const TLengthUnit& unit, const TJoin& join, int pieces, int bendLines)
{
    const double inner = StoreDouble(Extended(cone.OD) * unit.Millimetres);
    const double outer = StoreDouble(Extended(cone.OC) * unit.Millimetres);
    const double w = StoreDouble(Extended(join.Width) * unit.Millimetres);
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
    return SideBySide(Copies(PieceOf(f, w, join, unit, pieces > 1), pieces, bendLines, at));
}

TPatternShape CylinderShape(double diameter, double height, const TLengthUnit& unit, const TJoin& join, int pieces,
                            int bendLines)
{
    const double around = StoreDouble(Pi * diameter * unit.Millimetres);
    const double tall = StoreDouble(Extended(height) * unit.Millimetres);
    const double w = StoreDouble(Extended(join.Width) * unit.Millimetres);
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
    return SideBySide(Copies(PieceOf(f, w, join, unit, pieces > 1), pieces, bendLines, at));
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
TPiece EccentricPieceOf(const TEccentricCone& cone, TEccentricPiece e, double p0, double p1, const TJoin& join,
                        const TLengthUnit& unit, int k, int pieces, int bendLines, bool gore = false)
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
    TPiece piece = PieceOf(f, join.Width * unit.Millimetres, join, unit, pieces > 1, labels);
    AddBendLines(piece, k, pieces, bendLines, [&](double fraction) { return ends(p0 + (p1 - p0) * fraction); });
    return piece;
}
}  // namespace

TPatternShape EccentricShape(const TEccentricCone& cone, const TLengthUnit& unit, const TJoin& join, int pieces,
                             int bendLines, bool seamLong, const TEccentricPiece* whole)
{
    CheckPieces(pieces, kPi * cone.Bottom());
    const double seam = cone.Seam(seamLong);
    std::vector<TPiece> placed;
    for (int k = 0; k < pieces; ++k) {
        const double p0 = seam + 2 * kPi * k / pieces, p1 = seam + 2 * kPi * (k + 1) / pieces;
        placed.push_back(EccentricPieceOf(cone, pieces == 1 && whole ? *whole : EccentricPiece(cone, p0, p1), p0, p1,
                                          join, unit, k, pieces, bendLines));
    }
    return SideBySide(std::move(placed));
}

TPatternShape GoresShape(const std::vector<TEccentricCone>& gores, const TLengthUnit& unit, const TJoin& join,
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
                                          join, unit, 0, 1, bendLines, true));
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
