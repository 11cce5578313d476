// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/branch_recipe.h"

#include "geometry/box.h"
#include "geometry/fitted_arcs.h"
#include "geometry/polygon.h"
#include "geometry/quadrature.h"
#include "pattern/piece_labels.h"
#include "surface/branch.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

namespace {
// Turns the typed sizes of a pipe and its branch into flat patterns: the branch unrolled, in one
// piece or several, and the hole in the main pipe. TBranchRecipe::Part checks the numbers and
// options, settles which wall surfaces meet, converts to millimetres and builds a TBranchPart. Its
// constructor fits the hole and the cut edge by arcs and fills the measurement rows; the drawing
// and bend-line methods then read what it stored. Angles round the branch are in radians from the
// heel, and pieces count on from the seam, so their angles can pass a full turn.
constexpr double kPi = std::numbers::pi;
constexpr double kFitTolerance = 0.0005;  // mm between a fitted edge and the true curve


// Where the seam goes, by its generator round the branch from the heel.
enum class TBranchSeam { Heel, Throat, Side };
// These angles must agree with TBranch, whose GeneratorLength is read at 0 for the heel and at kPi
// for the throat. The side seam lies a quarter turn from both.
constexpr double SeamAngle(TBranchSeam seam)
{
    return seam == TBranchSeam::Heel ? 0 : seam == TBranchSeam::Throat ? kPi : kPi / 2;
}

// Holds the numbers as typed, before wall thickness or millimetres come in, so that the rows and
// Typed() give back the caller's own figures. TypedOf fills it by position, so the order of the
// members matters.
struct TBranchTyped {
    double Main = 0, Branch = 0, Angle = 0, Length = 0;  // in the unit; degrees
};

// The curve from `from` to `to` round the branch fitted by arcs, each span
// between the curve's corners alone, its tangents at a corner taken from
// within the span.
std::vector<TSegment> FittedCurve(const TBranch& branch, const std::function<TPoint2D(double)>& point,
                                  const std::function<TPoint2D(double, int)>& tangent, double from, double to)
{
    std::vector<double> ends{from, to};
    // Corners repeat with every turn, and a range that starts at the seam can pass 2 pi. The floor
    // finds the copy at or just below from, and the loop steps on by whole turns: for a corner at
    // 0 and a range from pi to 3 pi it starts at 0, skips that and takes 2 pi. The 1e-12 margin
    // drops a copy at either end, which would make a span of no length.
    for (const double corner : branch.Corners())
        for (double c = corner + 2 * kPi * std::floor((from - corner) / (2 * kPi)); c < to; c += 2 * kPi)
            if (c > from + 1e-12 && c < to - 1e-12)
                ends.push_back(c);
    std::sort(ends.begin(), ends.end());
    std::vector<TSegment> curve;
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const double a = ends[i], b = ends[i + 1], middle = (a + b) / 2;
        // In the first half of the span the tangent is asked for on side 1, in the second on side
        // -1, so both ends look into the span. At a corner the two sides differ, and the other one
        // would give the direction of the neighbouring span.
        const std::vector<TSegment> arcs = FittedArcs(
            point, [&](double phi) { return tangent(phi, phi < middle ? 1 : -1); }, a, b, kFitTolerance);
        curve.insert(curve.end(), arcs.begin(), arcs.end());
    }
    return curve;
}

// The label at the first of spots round at where it fits, at size or the least;
// none where it fits nowhere near.
void LabelNear(TPiece& piece, TLabelRoom& room, TPieceLabel label, double angle, TPoint2D at, double size)
{
    // A size below the least height is raised to it, so the first try is never smaller than the
    // second. The search distances scale with the height tried, so the smaller text is also sought
    // nearer to the wanted spot.
    const std::vector<double> sizes{std::max(size, kLeastLabelHeight), kLeastLabelHeight};
    if (const auto text = room.Take({{}, 0, BothWords(label), angle, label}, sizes,
                                    [&](double s) { return SpotsAround(at, 3 * s, s / 2); }))
        piece.Texts.push_back(*text);
}

double LengthOf(const std::vector<TSegment>& segments)
{
    double length = 0;
    for (const TSegment& s : segments)
        length += SegmentLength(s);
    return length;
}

// Everything costly is worked out in the constructor; the methods after it are const, so pieces
// and bend lines can be asked for in any order and with different counts. Lengths inside are in
// millimetres, apart from FTyped, FOptions and the finished rows, which are in the caller's unit.
class TBranchPart final : public TShapePart {
public:
    TBranchPart(const TBranchTyped& typed, const TBranch& drawn, double developed, TBranchSeam seam,
                std::optional<TWall> mainWall, std::optional<TWall> branchWall, const TPatternOptions& options);

    TPartKind Kind() const override { return TPartKind::Branch; }
    QStringList Notes() const override;
    std::vector<TMeasurementRow> Rows() const override { return FRows; }
    TMadeShape Pieces(int pieces) const override;
    int Templates() const override { return 1; }
    std::vector<TBendLine> BendLines(int count, int pieces) const override;
    QStringList Typed() const override;

private:
    // The branch's piece between its generators at p0 and p1, centred on x = 0,
    // its free end on y = 0, with the bend lines of the whole that fall in it.
    TPiece BranchPiece(double p0, double p1, bool matchMarks) const;
    // Runs from p0 to p1, left to right in the plane, with y negative below the free end.
    // BranchPiece and the constructor both take its first and last points as the lower ends of the
    // side edges.
    std::vector<TSegment> CutEdge(double p0, double p1) const;
    TPiece HoleTemplate() const;
    // The half step keeps bend lines off the seam: with 12 lines the first is 15 degrees from it
    // and the last 345. i counts from 1.
    double BendAt(int i, int count) const { return FSeam + 2 * kPi * (i - 0.5) / count; }

    TBranchTyped FTyped;
    // Built on the radii of the surfaces that meet, while FDeveloped can be another radius once
    // the sheet has a thickness. Generator lengths and the hole come from here, widths of the
    // pattern from FDeveloped; swapping the two changes the fit.
    TBranch FDrawn;  // mm
    double FDeveloped;  // mm, the radius the branch is unrolled on
    double FSeam;
    // Kept beside the angle because Notes() uses it as an index for the seam's name.
    TBranchSeam FSeamPlace;
    TPatternOptions FOptions;
    std::vector<TSegment> FHole;  // the hole's outline, closed
    std::vector<TSegment> FCut;   // the cut edge of the branch in one piece
    TCumulativeIntegral FAlongCut;  // the cut edge's length from the seam
    std::vector<TMeasurementRow> FRows;
};

TBranchPart::TBranchPart(const TBranchTyped& typed, const TBranch& drawn, double developed, TBranchSeam seam,
                         std::optional<TWall> mainWall, std::optional<TWall> branchWall, const TPatternOptions& options)
    : FTyped(typed), FDrawn(drawn), FDeveloped(developed), FSeam(SeamAngle(seam)), FSeamPlace(seam), FOptions(options)
{
    // The hole is a closed curve, so it starts at the heel wherever the branch's seam goes.
    FHole = FittedCurve(
        FDrawn, [&](double phi) { return FDrawn.HolePoint(phi); },
        [&](double phi, int side) { return FDrawn.HoleTangent(phi, side); }, 0, 2 * kPi);
    // The points at 0 and 2 pi are computed separately and may differ in the last digits. Copying
    // the first point over the last closes the outline exactly.
    FHole.back().To = FHole.front().From;
    // The cut edge's length element, ds = sqrt(rho^2 + t'^2) dphi, on panels
    // that start at the corners.
    std::vector<double> ends{FSeam};
    // Panels run one turn on from the seam, so a corner before it is moved on by 2 pi: with the
    // seam at pi, a corner at 0.5 becomes 0.5 + 2 pi. A corner on the seam itself repeats the
    // first end, and the unique step after the sort removes it.
    for (const double corner : FDrawn.Corners())
        ends.push_back(corner < FSeam ? corner + 2 * kPi : corner);
    ends.push_back(FSeam + 2 * kPi);
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    // The integrand takes its own copies of the branch and the radius, so it holds no reference to
    // this part or to the constructor's locals.
    const TBranch b = FDrawn;
    const double rho = FDeveloped;
    FAlongCut = TCumulativeIntegral([b, rho](double phi) { return std::hypot(rho, b.RiseRate(phi, 1)); }, ends, 1e-10, FSeam);

    const double mm = options.Unit.Millimetres;
    const TLengthUnit& unit = options.Unit;
    const auto row = [&](const char* key, const char* label, const char* english, double value) {
        return TMeasurementRow{QString::fromLatin1(key), QString::fromUtf8(label), QString::fromUtf8(english),
                               unit.LengthFormat(), value, unit.Name};
    };
    // An area is divided by the square of the unit's millimetres, where a length is divided once:
    // with a unit of 10 mm, 500 square mm becomes 5. The row starts as a length, then has its
    // format and unit name replaced.
    const auto area = [&](const char* key, const char* label, const char* english, double value) {
        TMeasurementRow r = row(key, label, english, value);
        r.Format = unit.AreaFormat();
        r.Unit = unit.Name + u'²';
        return r;
    };
    // Stored because the measurements below and an undivided piece need the same curve;
    // BranchPiece takes this copy rather than fitting it again.
    FCut = CutEdge(FSeam, FSeam + 2 * kPi);
    const std::vector<TSegment>& cut = FCut;
    TBox hole;
    for (const TSegment& s : FHole)
        hole.Add(s);
    // The outline goes down the left side, along the cut, up the right side and back along the
    // free end, and so closes for OutlineArea. With a whole turn the half width is pi times rho,
    // which is where CutEdge puts its ends.
    std::vector<TSegment> outline{TSegment::Line({-kPi * rho, 0}, cut.front().From)};
    outline.insert(outline.end(), cut.begin(), cut.end());
    outline.push_back(TSegment::Line(cut.back().To, {kPi * rho, 0}));
    outline.push_back(TSegment::Line({kPi * rho, 0}, {-kPi * rho, 0}));
    // The cut lies below the free end at y = 0, so the negated y of a point on it is its distance
    // from that end.
    double longest = 0;
    for (const TSegment& s : cut)
        longest = std::max({longest, -s.From.Y, -s.To.Y});
    FRows = {
        row("mainDiameter", "主管の直径", "the main pipe's diameter", typed.Main),
        row("branchDiameter", "分岐管の直径", "the branch's diameter", typed.Branch),
        {QStringLiteral("branchAngle"), QStringLiteral("軸の間の角度"), QStringLiteral("the angle between the axes"),
         QStringLiteral("%0.1f゜"), typed.Angle, {}},
        row("branchLength", "分岐管の長さ", "the branch's length from the main's axis", typed.Length),
        row("offset", "軸のずれ", "the branch axis's offset", options.Offset),
    };
    // Both walls are set together or not at all, so testing the main's is enough before branchWall
    // is read. The meeting diameters come from radii in millimetres and are converted; the middle
    // diameter is already in the unit.
    if (mainWall) {
        const bool in = options.Fit == TBranchFit::In;
        FRows.insert(FRows.end(), {
            row("thickness", "板厚", "sheet thickness", options.Thickness),
            row("mainMeetingDiameter", in ? "主管の内面の直径（穴を描く面）" : "主管の外面の直径（穴を描く面）",
                in ? "the main's inside diameter, the hole's surface" : "the main's outside diameter, the hole's surface",
                2 * FDrawn.MainRadius() / mm),
            row("branchMeetingDiameter", in ? "分岐管の外面の直径（主管に交わる面）" : "分岐管の内面の直径（主管に交わる面）",
                in ? "the branch's outside diameter, meeting the main" : "the branch's inside diameter, meeting the main",
                2 * FDrawn.BranchRadius() / mm),
            row("branchMiddleDiameter", "分岐管の中心面の直径（展開する面）", "the branch's middle diameter, unrolled",
                branchWall->MiddleBottom),
        });
    }
    FRows.insert(FRows.end(), {
        row("heelLength", "背の母線の長さ", "the heel's generator", FDrawn.GeneratorLength(0) / mm),
        row("throatLength", "腹の母線の長さ", "the throat's generator", FDrawn.GeneratorLength(kPi) / mm),
        row("cutEdge", "切り口の辺の長さ", "the cut edge's length", LengthOf(cut) / mm),
        row("holeWidth", "穴の幅（主管の周に沿って）", "the hole's width round the main pipe", hole.Height() / mm),
        row("holeLength", "穴の長さ（主管の軸に沿って）", "the hole's length along the main pipe", hole.Width() / mm),
        row("holeEdge", "穴の周の長さ", "the hole's outline length", LengthOf(FHole) / mm),
        row("width", "展開図の幅", "the pattern's width", 2 * kPi * rho / mm),
        row("height", "展開図の高さ", "the pattern's height", longest / mm),
        area("area", "展開図の面積", "the pattern's area", OutlineArea(outline) / (mm * mm)),
        area("lateralArea", "空間での側面積", "the lateral area in space",
             FAlongCut.OnPanels([b, rho](double phi) { return rho * b.GeneratorLength(phi); }) / (mm * mm)),
    });
}

std::vector<TSegment> TBranchPart::CutEdge(double p0, double p1) const
{
    // Unrolling turns an angle into a width on the radius rho, shifted by half the width to centre
    // the piece. With rho = 50 and a whole turn from 0, half is 157.08, and the generator at pi
    // lands on x = 0.
    const double half = FDeveloped * (p1 - p0) / 2, rho = FDeveloped;
    return FittedCurve(
        FDrawn, [&](double phi) { return TPoint2D{rho * (phi - p0) - half, -FDrawn.GeneratorLength(phi)}; },
        [&](double phi, int side) {
            // Moving by phi shifts the point by (rho, rise), so rise counts as positive where the
            // cut climbs toward the free end, that is where the generator shortens. Dividing by n
            // gives a tangent of length 1.
            const double rise = FDrawn.RiseRate(phi, side), n = std::hypot(rho, rise);
            return TPoint2D{rho / n, rise / n};
        },
        p0, p1);
}

TPiece TBranchPart::BranchPiece(double p0, double p1, bool matchMarks) const
{
    const double half = FDeveloped * (p1 - p0) / 2;
    const auto x = [&](double phi) { return FDeveloped * (phi - p0) - half; };
    const auto bottom = [&](double phi) { return TPoint2D{x(phi), -FDrawn.GeneratorLength(phi)}; };
    TPieceFrame f;
    // The exact comparison works because Pieces(1) forms both ends with values equal to FSeam and
    // FSeam + 2 * kPi. A range that misses by rounding is simply fitted again.
    f.Outer = p0 == FSeam && p1 == FSeam + 2 * kPi ? FCut : CutEdge(p0, p1);
    f.C1 = f.Outer.front().From;
    f.C2 = f.Outer.back().To;
    f.D1 = {-half, 0};
    f.D2 = {half, 0};
    // The free end runs from right to left, against the cut edge, so that the edges follow one
    // another round the piece.
    f.Inner = {TSegment::Line(f.D2, f.D1)};
    f.InnerDistance = 0;
    f.OuterDistance = FDrawn.GeneratorLength(p1);
    f.Gap = kPi;
    const double middle = (p0 + p1) / 2;
    f.OuterMid = bottom(middle);
    f.InnerMid = {x(middle), 0};
    TPiece piece = FramedPiece(f, FOptions.JoinOf(), FOptions.Unit, matchMarks);
    // The heel's and the throat's generators named along them, where they lie in the piece.
    TLabelRoom room(piece);
    for (const auto& [at, label] : {std::pair{0.0, TPieceLabel::Heel}, std::pair{kPi, TPieceLabel::Throat}}) {
        // Moves the angle into the turn that starts at p0; the second fmod is needed because the
        // first keeps the sign of a negative difference. With the seam at pi, the heel at 0 gives
        // -pi, then pi, so phi is 2 pi, the middle of an undivided piece. A generator on a joint
        // belongs to the piece that starts there, as the test against p1 leaves it out of the one
        // before.
        const double phi = p0 + std::fmod(std::fmod(at - p0, 2 * kPi) + 2 * kPi, 2 * kPi);
        // Right of the generator, above the middle of the piece, where its
        // ends' and faces' labels stand, and the seam's in the middle of its edge.
        constexpr double kSize = 5;  // mm
        if (phi < p1 - 1e-12)
            LabelNear(piece, room, label, kPi / 2, {x(phi) + kLabelClear + kSize, -0.3 * FDrawn.GeneratorLength(phi)}, kSize);
    }
    std::vector<TNumberedBend> bends;
    for (int i = 1; i <= FOptions.BendLines; ++i) {
        // The turn of the line that lies in [p0, p1).
        const double phi = BendAt(i, FOptions.BendLines);
        if (phi > p0 + 1e-9 && phi < p1 - 1e-9)
            bends.push_back({i, {x(phi), 0}, bottom(phi)});
    }
    AddBends(piece, bends);
    return piece;
}

TPiece TBranchPart::HoleTemplate() const
{
    TPiece piece;
    piece.Scribed = true;
    piece.Holes = {FHole};
    TBox box;
    for (const TSegment& s : FHole)
        box.Add(s);
    const double round = 2 * kPi * FDrawn.MainRadius();
    // The margin stops where the rectangle would wrap once round the main pipe and overlap itself.
    // A main of radius 10 is 62.8 round, so a hole 30 high allows at most 16.4 above and below.
    const double margin = std::min(kHoleMargin, (round - box.Height()) / 2);
    const TPoint2D corners[] = {{box.Left - margin, box.Bottom - margin}, {box.Right + margin, box.Bottom - margin},
                                {box.Right + margin, box.Top + margin}, {box.Left - margin, box.Top + margin}};
    // The remainder by 4 joins the last corner back to the first, which closes the rectangle.
    for (int i = 0; i < 4; ++i)
        piece.Cut.push_back(TSegment::Line(corners[i], corners[(i + 1) % 4]));
    // The main pipe's generator in the plane of the axes (s = 0) and the
    // branch axis's foot (x = 0), across the rectangle, where they cross it.
    if (corners[0].Y < 0 && corners[2].Y > 0)
        piece.Marks.push_back(TSegment::Line({corners[0].X, 0}, {corners[1].X, 0}));
    if (corners[0].X < 0 && corners[1].X > 0)
        piece.Marks.push_back(TSegment::Line({0, corners[0].Y}, {0, corners[2].Y}));
    TLabelRoom room(piece);
    // The hole's own name goes in the middle of the lower margin, outside the opening that is cut
    // away.
    const TPoint2D below{(box.Left + box.Right) / 2, box.Bottom - margin / 2};
    AddLabel(piece, room, TPieceLabel::Hole, 0,
             [&](double size) { return SpotsAround(below, 6 * size, size / 3); });
    // The hole's heel and throat ends named in the margin beside them, clear
    // of the main's top line.
    const double size = 0.3 * margin;
    for (const auto& [at, label, x] : {std::tuple{0.0, TPieceLabel::Heel, box.Left - margin / 2},
                                       std::tuple{kPi, TPieceLabel::Throat, box.Right + margin / 2}})
        LabelNear(piece, room, label, kPi / 2,
                  {x, FDrawn.HolePoint(at).Y + TextWidth(BothWords(label), size) / 2 + kLabelClear}, size);
    return piece;
}

TMadeShape TBranchPart::Pieces(int pieces) const
{
    const double around = 2 * kPi * FDeveloped;
    // The width is tested in millimetres whatever the unit. A branch unrolled 62.8 mm round can be
    // split into 62 pieces, if kMaxPieces allows, but not 63, which would be 0.997 mm wide. The
    // refusal is returned here, not thrown as in Part.
    if (pieces < 1 || pieces > kMaxPieces || around / pieces < 1)
        return EPatternRejected(
            QStringLiteral("片の数は 1 から %1 まで、各片の幅が 1 mm 以上になる数にしてください（%2）。"
                           "The number of pieces must be 1 to %1, each at least 1 mm wide: %2")
                .arg(kMaxPieces)
                .arg(pieces),
            QStringLiteral("pieces"));
    return MadeShape([&] {
        std::vector<TPiece> placed;
        // The end of one piece and the start of the next come from the same expression, so
        // neighbours share their joint angle exactly. Match marks are asked for only when there
        // are joints between pieces.
        for (int k = 0; k < pieces; ++k)
            placed.push_back(BranchPiece(FSeam + 2 * kPi * k / pieces, FSeam + 2 * kPi * (k + 1) / pieces, pieces > 1));
        // The template has to stay last, because Notes() tells the reader to find it there.
        placed.push_back(HoleTemplate());
        return SideBySide(std::move(placed));
    });
}

std::vector<TBendLine> TBranchPart::BendLines(int count, int) const
{
    const double mm = FOptions.Unit.Millimetres;
    // turn is the fraction of the way round from the seam. Distances are measured on the whole
    // branch, so the number of pieces makes no difference: with a developed radius of 50 mm, a
    // quarter turn lies 78.5 mm across.
    return BendLinesAt(count, [&](double turn) {
        const double phi = FSeam + 2 * kPi * turn;
        return TGeneratorFacts{FDrawn.GeneratorLength(phi) / mm, FAlongCut.At(phi) / mm, FDeveloped * (phi - FSeam) / mm};
    });
}

QStringList TBranchPart::Notes() const
{
    const char* const places[][2] = {{"背（鈍角の側）", "the heel, on the obtuse side"},
                                     {"腹（鋭角の側）", "the throat, on the acute side"},
                                     {"横（背と腹から 90°）", "the side, 90° from heel and throat"}};
    // The table is indexed by the enum's value, so its rows must stay in the order Heel, Throat,
    // Side.
    const auto& place = places[int(FSeamPlace)];
    return {QStringLiteral("分岐管: 分岐管の型紙（上が自由端、下が主管との切り口、継ぎ目は%1）と、最後の片が主管の穴の型紙です。"
                           "穴の線だけを切り、まわりの長方形は主管の面のけがき線です。"
                           "A pipe branch: the branch's pattern (the free end at the top, the cut to the main pipe at the "
                           "bottom, the seam on %2), and last the template of the hole in the main pipe: cut the hole "
                           "alone; the rectangle round it is scribed on the main pipe's surface.")
                .arg(QString::fromUtf8(place[0]), QString::fromUtf8(place[1])),
            CurvedEdgesNote()};
}

QStringList TBranchPart::Typed() const
{
    const TLengthUnit& unit = FOptions.Unit;
    QStringList lines{QStringLiteral("主管の直径 main ") + unit.Given(FTyped.Main),
                      QStringLiteral("分岐管の直径 branch ") + unit.Given(FTyped.Branch),
                      QStringLiteral("角度 angle %1°").arg(FTyped.Angle, 0, 'g', 15),
                      QStringLiteral("長さ length ") + unit.Given(FTyped.Length)};
    if (FOptions.Offset != 0)
        lines << QStringLiteral("ずれ offset ") + unit.Given(FOptions.Offset);
    return lines;
}

// The keys must match those in Fields(). A key absent from the map reaches TypedNumber as an empty
// text.
TBranchTyped TypedOf(const QMap<QString, QString>& numbers)
{
    const auto number = [&](const char* key) { return TypedNumber(numbers.value(QString::fromLatin1(key))); };
    return {number("main"), number("branch"), number("branch-angle"), number("branch-length")};
}
}  // namespace

QString TBranchRecipe::Command() const { return QStringLiteral("branch"); }

std::vector<TShapeField> TBranchRecipe::Fields() const
{
    return {{QStringLiteral("main"), QStringLiteral("主管の直径"), QStringLiteral("the main pipe's diameter"), {}, QStringLiteral("200")},
            {QStringLiteral("branch"), QStringLiteral("分岐管の直径"), QStringLiteral("the branch's diameter"), {}, QStringLiteral("100")},
            {QStringLiteral("branch-angle"), QStringLiteral("軸の間の角度"), QStringLiteral("the angle between the axes"),
             QStringLiteral("度"), QStringLiteral("90")},
            {QStringLiteral("branch-length"), QStringLiteral("分岐管の長さ"),
             QStringLiteral("the branch's length from the main's axis to its free end"), {}, QStringLiteral("250")}};
}

QStringList TBranchRecipe::ShapeOptions() const { return {QStringLiteral("offset"), QStringLiteral("fit")}; }

// Part compares SeamAt with these same words, so a new place needs a branch there, a value in
// TBranchSeam and a row in Notes().
QStringList TBranchRecipe::SeamPlaces() const { return {QStringLiteral("heel"), QStringLiteral("throat"), QStringLiteral("side")}; }

std::vector<TShapeKind> TBranchRecipe::Kinds() const
{
    return {{Command(), QStringLiteral("分岐管"), Numbers() + ShapeOptions(), {}, this, {{QStringLiteral("offset"), QStringLiteral("軸のずれ")}}}};
}

QString TBranchRecipe::Description() const
{
    return QStringLiteral(
        "  branch: 主管の直径 MAIN に直径 BRANCH（MAIN 以下）の分岐管が軸の間の角度 ANGLE（0 より大きく 90 まで）で付き、\n"
        "  主管の軸から自由端まで分岐管の軸に沿って LENGTH。--offset E で分岐管の軸を主管の軸から両軸に直角にずらします。\n"
        "  a pipe branch (a tee, a lateral): BRANCH across (at most MAIN) on a main pipe MAIN across, the axes at ANGLE\n"
        "  degrees (above 0, at most 90), LENGTH along the branch's axis from the main's axis to its free end; --offset E\n"
        "  moves the branch's axis off the main's, square to both. The branch's pattern and the hole's template.\n");
}

QString TBranchRecipe::NumberRefusal(const QString& key, const QString& text) const
{
    return AboveZeroRefusal(Fields(), key, text);
}

// Tests one number at a time for being above zero. Upper limits and limits that depend on another
// number, such as the branch against the main, are left to Part.
void TBranchRecipe::CheckNumbers(const QMap<QString, QString>& numbers) const { CheckAboveZero(Fields(), numbers); }

std::unique_ptr<TShapePart> TBranchRecipe::Part(const QMap<QString, QString>& numbers, const TPatternOptions& options) const
{
    CheckNumbers(numbers);
    const TBranchTyped typed = TypedOf(numbers);
    const TLengthUnit& unit = options.Unit;
    // Options a branch cannot use are refused when set, rather than ignored. Zero stands for not
    // set, so the flag and the enum are turned into numbers to share one loop, and the first one
    // set is the one named.
    const std::pair<const char*, double> unused[] = {{"top-slope", options.TopSlope},
                                                     {"bottom-slope", options.BottomSlope},
                                                     {"turned-over", options.TurnedOver ? 1.0 : 0.0},
                                                     {"seam-side", double(options.SeamSide)}};
    for (const auto& [key, value] : unused)
        if (value != 0)
            throw EPatternRejected(QStringLiteral("分岐管には使えません。A pipe branch has no such option"), QString::fromUtf8(key));
    if (options.OffsetY != 0)
        throw EPatternRejected(QStringLiteral("分岐管の軸のずれは一つの数です。A branch's offset is one number, square to both axes"),
                               QStringLiteral("offset"));
    // Written as a negated comparison, here and in the checks that follow, so that a value that is
    // not a number is refused too.
    if (!(typed.Branch <= typed.Main))
        throw EPatternRejected(QStringLiteral("分岐管の直径 %1 は主管の直径 %2 以下にしてください。"
                                              "The branch, %1 across, must be no larger than the main pipe, %2 across")
                                   .arg(unit.Given(typed.Branch), unit.Given(typed.Main)));
    if (!(typed.Angle > 0 && typed.Angle <= 90))
        throw EPatternRejected(QStringLiteral("軸の間の角度は 0° より大きく 90° 以下にしてください（%1°）。"
                                              "The angle between the axes must be above 0° and at most 90°: %1°")
                                   .arg(typed.Angle, 0, 'g', 15));
    // The surfaces that meet: a branch set on meets the main's outside with
    // its inside; one set in meets the main's inside with its outside.
    double mainDiameter = typed.Main, branchDiameter = typed.Branch, developed = typed.Branch;
    // Without a thickness both walls stay empty and the typed diameters serve for meeting and
    // unrolling alike. With one, a branch 100 across outside in 2 mm sheet is 96 inside and 98 in
    // the middle: set on it meets the main with 96, set in with 100, and either way it is unrolled
    // on 98.
    std::optional<TWall> mainWall, branchWall;
    if (options.Thickness > 0) {
        mainWall = WallOf(typed.Main, typed.Main, 1, options.Thickness, options.Measured);
        branchWall = WallOf(typed.Branch, typed.Branch, 1, options.Thickness, options.Measured);
        if (!mainWall || !branchWall)
            throw EPatternRejected(QStringLiteral("板厚が管の直径に対して厚すぎます。The sheet is too thick for the pipes"),
                                   QStringLiteral("thickness"));
        const bool in = options.Fit == TBranchFit::In;
        mainDiameter = in ? mainWall->InnerBottom : mainWall->OuterBottom;
        branchDiameter = in ? branchWall->OuterBottom : branchWall->InnerBottom;
        developed = branchWall->MiddleBottom;
        // The typed diameters have already been compared, but the walls can change the answer: two
        // pipes 100 across outside in 2 mm sheet pass above, yet the main is 96 inside and the
        // branch cannot be set in.
        if (!(branchDiameter > 0 && branchDiameter <= mainDiameter))
            throw EPatternRejected(QStringLiteral("差し込む分岐管の外面（直径 %1）が主管の内面（直径 %2）に入りません。"
                                                  "The branch set in, %1 across outside, does not go into the main's inside, %2 across")
                                       .arg(unit.Length(branchDiameter), unit.Length(mainDiameter)),
                                   QStringLiteral("fit"));
    }
    // Taken from the surfaces that meet, not the typed diameters: 200 and 100 allow 50 either way,
    // and equal diameters allow no offset. The limit shown is rounded down so that typing it back
    // is accepted.
    const double largest = (mainDiameter - branchDiameter) / 2;
    if (!(std::abs(options.Offset) <= largest))
        throw EPatternRejected(QStringLiteral("軸のずれ %1 では分岐管が主管からはみ出します。ずれは %2 以下にしてください。"
                                              "An offset of %1 takes the branch past the main pipe's side: at most %2")
                                   .arg(unit.Given(options.Offset), unit.Length(unit.RoundedDown(largest))),
                               QStringLiteral("offset"));
    const double mm = unit.Millimetres;
    // Within the drawing's reach, so that every square of a size holds in a double.
    if (!(std::max(typed.Main, typed.Length) * mm <= kMaxReach))
        throw EPatternRejected(QStringLiteral("主管の直径と分岐管の長さは %1 までにしてください。"
                                              "The main pipe's diameter and the branch's length must be at most %1")
                                   .arg(unit.Length(unit.RoundedDown(kMaxReach / mm))));
    // From here on lengths are in millimetres and the angle in radians. The branch's radius and
    // the offset need no reach check of their own, being bounded by the main's diameter above.
    const TBranch drawn(mainDiameter / 2 * mm, branchDiameter / 2 * mm, typed.Angle * kPi / 180, options.Offset * mm,
                        typed.Length * mm);
    // Checked before the typed length, because no length within reach would help at such an angle;
    // the message therefore asks for a larger angle.
    if (!(drawn.LeastLength() <= kMaxReach))
        throw EPatternRejected(QStringLiteral("軸の間の角度 %1° では分岐管が主管を離れるのは %2 より先です。角度を大きくしてください。"
                                              "At %1° between the axes the branch would leave the main pipe beyond %2: a larger angle")
                                   .arg(typed.Angle, 0, 'g', 15)
                                   .arg(unit.Length(unit.RoundedDown(kMaxReach / mm))));
    // The length must be strictly greater than the least, so the figure shown is rounded down and
    // then raised by one step of the last decimal. With one decimal, a least length of exactly 100
    // is shown as 100.1, where 100.0 would be refused again.
    if (!(drawn.GeneratorLength(0) > 0) || !(typed.Length * mm > drawn.LeastLength()))
        throw EPatternRejected(QStringLiteral("分岐管の長さ %1 では自由端が主管に食い込みます。%2 以上にしてください。"
                                              "A branch %1 long would cut into the main pipe at its free end: at least %2")
                                   .arg(unit.Given(typed.Length),
                                        unit.Length(unit.RoundedDown(drawn.LeastLength() / mm) + std::pow(10.0, -unit.Decimals))));
    // Where the seam goes: one of the family's places by name, or the first
    // or second of another family's.
    const QString& at = options.SeamAt;
    // The order matters: names that belong to a branch are settled before SeamAtSecond() is asked
    // about another family's. A name that matches nothing falls back to the heel.
    const TBranchSeam seam = at == u"side"                      ? TBranchSeam::Side
                             : at == u"heel" || at == u"back"   ? TBranchSeam::Heel
                             : at == u"throat" || options.SeamAtSecond() ? TBranchSeam::Throat
                                                                : TBranchSeam::Heel;
    // The developed diameter is halved and converted only here, since it may come from the wall in
    // the caller's unit.
    return std::make_unique<TBranchPart>(typed, drawn, developed / 2 * mm, seam, mainWall, branchWall, options);
}

QString TBranchRecipe::JobName(const QMap<QString, QString>& numbers, const TLengthUnit& unit) const
{
    // Uses the typed numbers without checking them or building the part. The sizes 200, 100, 90
    // and 250 read as 分岐管 200 × 100 90° 250, with the unit's own text applied to the length alone.
    const TBranchTyped typed = TypedOf(numbers);
    return QStringLiteral("分岐管 %1 × %2 %3° %4")
        .arg(ShortestText(typed.Main), ShortestText(typed.Branch), ShortestText(typed.Angle), unit.Given(typed.Length));
}
