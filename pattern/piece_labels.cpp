// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/piece_labels.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <boost/geometry/geometries/segment.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <algorithm>
#include <cmath>

namespace bg = boost::geometry;

TLabelWords LabelWords(TPieceLabel label)
{
    switch (label) {
    case TPieceLabel::None:
    case TPieceLabel::Name:  // words of its own
        break;
    case TPieceLabel::Top:
        return {QStringLiteral("上"), QStringLiteral("top")};
    case TPieceLabel::Bottom:
        return {QStringLiteral("下"), QStringLiteral("bottom")};
    case TPieceLabel::Seam:
        return {QStringLiteral("継ぎ目"), QStringLiteral("seam")};
    case TPieceLabel::OffsetSide:
        return {QStringLiteral("偏心側"), QStringLiteral("offset side")};
    case TPieceLabel::Throat:
        return {QStringLiteral("腹"), QStringLiteral("throat")};
    case TPieceLabel::Heel:
        return {QStringLiteral("背"), QStringLiteral("heel")};
    case TPieceLabel::OutsideFace:
        return {QStringLiteral("表"), QStringLiteral("this side out")};
    case TPieceLabel::Mirrored:
        return {QStringLiteral("裏返し"), QStringLiteral("mirrored")};
    case TPieceLabel::Hole:
        return {QStringLiteral("主管の穴"), QStringLiteral("hole in the main pipe")};
    }
    return {};
}

QString BothWords(TPieceLabel label)
{
    const TLabelWords words = LabelWords(label);
    return InLanguage(TLanguage::Both, words.Japanese, words.English);
}

namespace {
// What shows in the label's place when the part is turned over or mirrored.
TPieceLabel Counterpart(TPieceLabel label)
{
    switch (label) {
    case TPieceLabel::Top:
        return TPieceLabel::Bottom;
    case TPieceLabel::Bottom:
        return TPieceLabel::Top;
    case TPieceLabel::OutsideFace:
        return TPieceLabel::Mirrored;
    case TPieceLabel::Mirrored:
        return TPieceLabel::OutsideFace;
    default:
        return label;
    }
}
}  // namespace

QString WidestWords(TPieceLabel label)
{
    const QString own = BothWords(label), other = BothWords(Counterpart(label));
    return TextWidth(other, 1) > TextWidth(own, 1) ? other : own;
}

QString ShownText(const TPatternText& text, TLanguage language, bool turnedOver)
{
    if (text.Label == TPieceLabel::None || text.Label == TPieceLabel::Name)
        return text.Text;
    const bool ends = text.Label == TPieceLabel::Top || text.Label == TPieceLabel::Bottom;
    const TLabelWords words = LabelWords(ends && turnedOver ? Counterpart(text.Label) : text.Label);
    return InLanguage(language, words.Japanese, words.English);
}

TPatternShape InWords(TPatternShape shape, TLanguage language, bool turnedOver)
{
    for (TPiece& piece : shape.Pieces)
        for (TPatternText& text : piece.Texts)
            text.Text = ShownText(text, language, turnedOver);
    return shape;
}

namespace {
using TBgPoint = bg::model::d2::point_xy<double>;
using TBgPolygon = bg::model::polygon<TBgPoint, false>;  // counterclockwise, closed
using TBgSegment = bg::model::segment<TBgPoint>;
using TBgBox = bg::model::box<TBgPoint>;

// Spots a label is tried at, for each size, the nearest first.
constexpr std::size_t kMostSpots = 300;

// A cut line's chords stray from it by no more than this, well inside the clearance.
constexpr double kChordTolerance = 0.01;  // mm

TBgPoint PointOf(TPoint2D p) { return {p.X, p.Y}; }

// The corners of the text's box about its middle, grown by clear on every
// side: found once for a text and a size, then moved to each spot tried.
using TCorners = std::array<TPoint2D, 4>;
TCorners Offsets(TPatternText text, double clear)
{
    text.At = {0, 0};
    TCorners corners = TextCorners(text);
    const TPoint2D along{std::cos(text.Angle), std::sin(text.Angle)}, up{-along.Y, along.X};
    const double signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (std::size_t i = 0; i < 4; ++i)
        corners[i] = {corners[i].X + clear * (signs[i][0] * along.X + signs[i][1] * up.X),
                      corners[i].Y + clear * (signs[i][0] * along.Y + signs[i][1] * up.Y)};
    return corners;
}

TBgPolygon BoxAt(const TCorners& offsets, TPoint2D at)
{
    TBgPolygon polygon;
    for (const TPoint2D o : offsets)
        polygon.outer().push_back({at.X + o.X, at.Y + o.Y});
    polygon.outer().push_back(polygon.outer().front());
    return polygon;
}

TBgPolygon BoxPolygon(const TPatternText& text, double clear) { return BoxAt(Offsets(text, clear), text.At); }
}  // namespace

struct TLabelRoom::TGeometry {
    // Within the drawing's reach: a piece beyond it is refused, and takes no label.
    bool Usable = false;
    TBgPolygon Outline;
    TBox Extent;
    // The outline's edges and the piece's lines, indexed by their boxes: a
    // spot tried asks only those near it.
    using TIndex = bg::index::rtree<TBgSegment, bg::index::quadratic<16>>;
    TIndex Edges, Lines;
    std::vector<TBgPolygon> Texts;
    // Whether the box at at, and grown round it, fit.
    bool FitsAt(const std::array<TPoint2D, 4>& box, const std::array<TPoint2D, 4>& grown, TPoint2D at) const;
};

TLabelRoom::TLabelRoom(const TPiece& piece, bool bends) : F(std::make_unique<TGeometry>())
{
    for (const TSegment& s : piece.Cut) {
        F->Extent.Add(s);
        for (const TSegment& chord : Chords(s, kChordTolerance))
            F->Outline.outer().push_back(PointOf(chord.From));
    }
    const TBox& e = F->Extent;
    F->Usable = std::max({std::abs(e.Left), std::abs(e.Right), std::abs(e.Bottom), std::abs(e.Top)}) <= kMaxReach;
    if (!F->Usable)
        return;
    F->Outline.outer().push_back(F->Outline.outer().front());
    // A hole is no room: a text there would be cut away.
    for (const std::vector<TSegment>& hole : piece.Holes) {
        auto& ring = F->Outline.inners().emplace_back();
        for (const TSegment& s : hole)
            for (const TSegment& chord : Chords(s, kChordTolerance))
                ring.push_back(PointOf(chord.From));
        ring.push_back(ring.front());
    }
    bg::correct(F->Outline);
    const auto edges = [&](const auto& ring) {
        for (std::size_t i = 0; i + 1 < ring.size(); ++i)
            F->Edges.insert(TBgSegment{ring[i], ring[i + 1]});
    };
    edges(F->Outline.outer());
    for (const auto& ring : F->Outline.inners())
        edges(ring);
    for (const auto* kind : {&piece.Marks, &piece.Folds, &piece.Bends}) {
        if (kind == &piece.Bends && !bends)
            continue;
        for (const TSegment& s : *kind)
            for (const TSegment& chord : Chords(s, kChordTolerance))
                F->Lines.insert(TBgSegment{PointOf(chord.From), PointOf(chord.To)});
    }
    for (const TPatternText& text : piece.Texts)
        F->Texts.push_back(BoxPolygon(text, 0));
}

TLabelRoom::~TLabelRoom() = default;

std::vector<double> TLabelRoom::Sizes() const
{
    const double side = std::min(F->Extent.Width(), F->Extent.Height());
    std::vector<double> sizes;
    for (double size = std::clamp(side / 12, kLeastLabelHeight, kLargestLabelHeight); size > kLeastLabelHeight; size *= 0.85)
        sizes.push_back(size);
    sizes.push_back(kLeastLabelHeight);
    return sizes;
}

bool TLabelRoom::Fits(const TPatternText& text) const
{
    // The chords stray inward of a hollow edge by their tolerance.
    return F->Usable && F->FitsAt(Offsets(text, 0), Offsets(text, kLabelClear + kChordTolerance), text.At);
}

bool TLabelRoom::TGeometry::FitsAt(const std::array<TPoint2D, 4>& box, const std::array<TPoint2D, 4>& grown,
                                   TPoint2D at) const
{
    // The corners first: most spots that fail leave the outline there,
    // which takes far less finding than the whole box.
    const TBgPolygon clear = BoxAt(grown, at);
    const auto& corners = clear.outer();
    const TBox& e = Extent;
    const auto inBox = [&](const TBgPoint& p) { return p.x() > e.Left && p.x() < e.Right && p.y() > e.Bottom && p.y() < e.Top; };
    if (!std::all_of(corners.begin(), corners.end() - 1, inBox))
        return false;
    // Inside the outline: no edge of it meets the box, and a corner lies within.
    const auto meets = [](const TIndex& index, const TBgPolygon& polygon) {
        for (auto s = index.qbegin(bg::index::intersects(bg::return_envelope<TBgBox>(polygon))); s != index.qend(); ++s)
            if (bg::intersects(*s, polygon))
                return true;
        return false;
    };
    if (meets(Edges, clear) || !bg::within(corners.front(), Outline))
        return false;
    const TBgPolygon text = BoxAt(box, at);
    return !meets(Lines, text) &&
           std::none_of(Texts.begin(), Texts.end(), [&](const TBgPolygon& t) { return bg::intersects(t, text); });
}

std::optional<TPatternText> TLabelRoom::Take(TPatternText text, const std::vector<double>& sizes,
                                             const std::function<std::vector<TPoint2D>(double)>& spots)
{
    if (!F->Usable)
        return std::nullopt;
    for (const double size : sizes) {
        text.Size = size;
        const TCorners box = Offsets(text, 0), grown = Offsets(text, kLabelClear + kChordTolerance);
        // The nearest spots only: where a label fits it mostly fits near
        // where it belongs, and a sliver of a part tries no thousands.
        const std::vector<TPoint2D> tried = spots(size);
        for (std::size_t i = 0; i < std::min(tried.size(), kMostSpots); ++i) {
            const TPoint2D at = tried[i];
            text.At = at;
            if (F->FitsAt(box, grown, at)) {
                F->Texts.push_back(BoxPolygon(text, 0));
                return text;
            }
        }
    }
    return std::nullopt;
}

std::vector<TPoint2D> SpotsAround(TPoint2D at, double reach, double step)
{
    // By the square of the distance in steps, a whole number.
    std::vector<std::pair<long, TPoint2D>> spots;
    const long n = std::lround(std::ceil(reach / step));
    for (long i = -n; i <= n; ++i)
        for (long j = -n; j <= n; ++j)
            if (i * i + j * j <= n * n)
                spots.push_back({i * i + j * j, {at.X + double(i) * step, at.Y + double(j) * step}});
    std::stable_sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TPoint2D> points;
    points.reserve(spots.size());
    for (const auto& spot : spots)
        points.push_back(spot.second);
    return points;
}

bool AddLabel(TPiece& piece, TLabelRoom& room, TPieceLabel label, double angle,
              const std::function<std::vector<TPoint2D>(double)>& spots)
{
    const auto taken = room.Take({{}, 0, BothWords(label), angle, label}, room.Sizes(), spots);
    if (taken)
        piece.Texts.push_back(*taken);
    return bool(taken);
}
