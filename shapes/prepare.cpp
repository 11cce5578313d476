// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/prepare.h"

#include "surface/eccentric.h"
#include "surface/elbow.h"
#include "pattern/dxf_writer.h"
#include "geometry/fitted_arcs.h"
#include "nesting/sheet_fitting.h"
#include "pattern/svg_writer.h"
#include "pattern/title_block.h"

#include <numbers>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// The bend lines' places; lineAt gives a generator's true length and its
// distances from the seam along the bottom and top edges at a fraction of
// the turn from the seam.
struct TGeneratorFacts {
    double Length, AlongBottom, AlongTop;
};
std::vector<TBendLine> BendLines(int count, const std::function<TGeneratorFacts(double)>& lineAt)
{
    std::vector<TBendLine> lines;
    for (int i = 1; i <= count; ++i) {
        const double turn = (i - 0.5) / count;
        const TGeneratorFacts g = lineAt(turn);
        lines.push_back({i, 360 * turn, g.Length, g.AlongBottom, g.AlongTop});
    }
    return lines;
}

// The seam's, and the bend lines', reading of the shape's two slopes.
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// An eccentric or sloped cone in the unit, scaled by millimetres.
TEccentricCone ObliqueCone(const TFrustum& c, const TPatternOptions& o, double scale = 1)
{
    return {c.AD * scale, c.BC * scale, c.MN * scale, o.Offset * scale, Radians(o.TopSlope), Radians(o.BottomSlope)};
}

// An eccentric cone's figures; the outline's read off its whole piece, in
// millimetres like every pattern's.
TEccentricFigures EccentricFiguresOf(const TFrustum& c, const TPatternOptions& options, const TEccentricPiece& piece)
{
    const double mm = options.Unit.Millimetres;
    const TEccentricCone cone = ObliqueCone(c, options);
    const double seam = cone.Seam(options.SeamLong);
    TEccentricFigures f{c.AD, c.BC, c.MN, options.Offset, cone.GeneratorLength(seam),
                        cone.GeneratorLength(cone.Seam(false)), cone.GeneratorLength(cone.Seam(true))};
    f.TopSlope = options.TopSlope;
    f.BottomSlope = options.BottomSlope;
    f.DevelopedAngle = cone.DevelopedAngle() * 180 / std::numbers::pi;
    const std::vector<TSegment> outline = piece.Outline();
    TBox box;
    for (const TSegment& s : outline)
        box.Add(s);
    for (const TSegment& s : piece.Bottom)
        f.BottomEdge += SegmentLength(s) / mm;
    for (const TSegment& s : piece.Top)
        f.TopEdge += SegmentLength(s) / mm;
    f.PatternWidth = box.Width() / mm;
    f.PatternHeight = box.Height() / mm;
    f.PatternArea = OutlineArea(outline) / (mm * mm);
    f.LateralArea = cone.LateralArea();
    return f;
}

// A plane nearly along a generator meets it far away: beyond this many
// times the part's largest typed length it is no part a shop makes.
constexpr double kMostGeneratorRatio = 100;

// The longest generator, when it runs past that bound; 0 when none does.
double TooLong(const TFrustum& c, const TPatternOptions& options)
{
    const TEccentricCone cone = ObliqueCone(c, options);
    const double longest = cone.GeneratorLength(cone.Seam(true));
    return longest > kMostGeneratorRatio * std::max({c.AD, c.BC, c.MN, options.Offset}) ? longest : 0;
}

bool Sane(const TFrustum& c, const TPatternOptions& options)
{
    return ObliqueCone(c, options).EndsApart() && TooLong(c, options) == 0;
}

// A plane that cuts the other end or the apex, or meets a generator absurdly
// far away: the steepest slope of that end, as given, that does not,
// rounded down to a tenth of a degree.
void CheckEnds(const TFrustum& c, const TPatternOptions& options)
{
    if (Sane(c, options))
        return;
    // The end at fault: one whose plane fails with the other end level, or else the top.
    TPatternOptions level = options;
    level.TopSlope = 0;
    const bool bottom = options.BottomSlope != 0 && !Sane(c, level);
    const double given = bottom ? options.BottomSlope : options.TopSlope;
    const QString key = bottom ? QStringLiteral("bottom-slope") : QStringLiteral("top-slope");
    TPatternOptions flat = options;
    (bottom ? flat.BottomSlope : flat.TopSlope) = 0;
    if (!Sane(c, flat))
        throw EPatternRejected(QStringLiteral("上面と下面の切り口が交わります。傾きを小さくしてください。"
                                              "The planes of the two ends cross: make the slopes smaller"),
                               key);
    double fits = 0, fails = given;
    for (int i = 0; i < 50; ++i) {
        TPatternOptions trial = options;
        (bottom ? trial.BottomSlope : trial.TopSlope) = (fits + fails) / 2;
        (Sane(c, trial) ? fits : fails) = (fits + fails) / 2;
    }
    const double offered = std::trunc(fits * 10) / 10;
    const QString end = bottom ? QStringLiteral("下面") : QStringLiteral("上面"), english = bottom ? "bottom" : "top";
    if (const double longest = ObliqueCone(c, options).EndsApart() ? TooLong(c, options) : 0; longest > 0)
        throw EPatternRejected(
            QStringLiteral("%1の傾き %2° では最も長い母線が %3 になり、大きさの %4 倍を超えます。傾きは %5° までにしてください。"
                           "The %6's plane at %2° makes the longest generator %3, more than %4 times the part's size: "
                           "at most %5° that way")
                .arg(end, QString::number(given), options.Unit.Length(longest), QString::number(kMostGeneratorRatio),
                     QString::number(offered, 'f', 1), english),
            key);
    throw EPatternRejected(
        QStringLiteral("%1の傾き %2° の切り口は%3にかかります。傾きは %4° までにしてください。"
                       "The %5's plane at %2° cuts through the other end or the apex: at most %4° that way")
            .arg(end, QString::number(given), bottom ? QStringLiteral("上面か頂点") : QStringLiteral("下面か頂点"),
                 QString::number(offered, 'f', 1), english),
        key);
}

// Whether the ends meet at the shortest generator (in millimetres), which
// must then be the seam: anywhere else the part would fall in two there.
bool SeamPoint(const TEccentricCone& drawn, bool seamLong, const QString& key)
{
    if (drawn.GeneratorLength(drawn.Seam(false)) > kPointSeam)
        return false;
    if (seamLong)
        throw EPatternRejected(QStringLiteral("上下の辺が一点で出会うので、継ぎ目をそこ以外に置くと型紙が二つに分かれます。"
                                              "継ぎ目を最も短い母線にしてください。The ends meet at a point: a seam elsewhere "
                                              "would cut the pattern in two there; put the seam on the shortest generator"),
                               key);
    return true;
}

// A pattern whose lines reach beyond kMaxReach from the drawing's origin
// (the apex) is refused: a tab that alone reaches that far is the tab's
// fault, anything else the inputs'.
void CheckReach(const TPatternShape& shape, const TPatternOptions& options)
{
    const TBox& e = shape.Extent;
    const double reach = std::max({std::abs(e.Left), std::abs(e.Right), std::abs(e.Bottom), std::abs(e.Top)});
    if (reach <= kMaxReach)
        return;
    const TLengthUnit& unit = options.Unit;
    const auto length = [&](double mm) { return QString::number(mm / unit.Millimetres, 'g', 3) + u' ' + unit.Name; };
    // A small pattern that far off: the apex of a cone whose diameters nearly agree.
    const bool small = e.Width() <= kMaxReach && e.Height() <= kMaxReach;
    throw EPatternRejected(
        QStringLiteral("型紙が大きすぎます。線が図面の原点から %1 まであります。%2 までにしてください%3。"
                       "The pattern is too large: its lines reach %1 from the drawing's origin, at most %2%4")
            .arg(length(reach), length(kMaxReach),
                 small ? QStringLiteral("（上面と下面の直径がほぼ等しければ、等しくして円柱に）") : QString(),
                 small ? QStringLiteral(" (diameters this close: make them equal, a cylinder)") : QString()),
        options.Seam * unit.Millimetres > kMaxReach ? QStringLiteral("seam") : QString());
}

TPreparedPattern Prepare(const TFrustum& cone, const TPatternOptions& given)
{
    const double offset = given.Offset;
    // The window and the command line read the options through SetPatternOption.
    if (!(given.Seam >= 0))
        throw EPatternRejected(QStringLiteral("のりしろの幅は 0 以上にしてください。The glue tab's width must be at least 0"),
                               QStringLiteral("seam"));
    if (!(given.Thickness >= 0))
        throw EPatternRejected(QStringLiteral("板厚は 0 以上にしてください。The sheet thickness must be at least 0"),
                               QStringLiteral("thickness"));
    if (!(offset >= 0) || std::isinf(offset))
        throw EPatternRejected(QStringLiteral("上面の中心のずれは 0 以上の数にしてください。The offset must be a number of at least 0"),
                               QStringLiteral("offset"));
    TPreparedPattern pattern;
    TFrustum c;
    c.AD = std::min(cone.AD, cone.BC);
    c.BC = std::max(cone.AD, cone.BC);
    c.MN = cone.MN;
    pattern.TurnedOver = cone.AD > cone.BC;
    pattern.TypedTop = cone.AD;
    pattern.TypedBottom = cone.BC;
    // Turned over (a half turn about the Y axis), the offset stays and the
    // ends' planes change places, each keeping its slope.
    TPatternOptions options = given;
    if (pattern.TurnedOver)
        std::swap(options.TopSlope, options.BottomSlope);
    pattern.Offset = offset > 0;
    pattern.Sloped = options.TopSlope != 0 || options.BottomSlope != 0;
    pattern.Eccentric = pattern.Offset || pattern.Sloped;

    std::optional<TWall> wall;
    if (options.Thickness > 0) {
        if (c.MN == 0)
            throw EPatternRejected(
                QStringLiteral("板厚は高さ 0 の円錐台には使えません。A sheet thickness needs a height above 0"),
                QStringLiteral("thickness"));
        wall = WallOf(c.AD, c.BC, c.MN, options.Thickness, options.Measured, offset);
        if (!wall) {
            // The thinnest surface ends at a point: the largest sheet, rounded down to what is written.
            const double largest =
                options.Unit.RoundedDown(LargestThickness(c.AD, c.BC, c.MN, options.Measured, offset));
            const QString given = options.Unit.Given(options.Thickness);
            throw EPatternRejected(
                largest > 0 ? QStringLiteral("板厚 %1 では内面の上面の直径が 0 未満になります。板厚は %2 以下にしてください。"
                                             "A sheet of %1 leaves the inner surface no top: at most %2")
                                  .arg(given, options.Unit.Length(largest))
                            : QStringLiteral("板厚 %1 では内面の上面の直径が 0 未満になります。直径を測った面を内面にしてください。"
                                             "A sheet of %1 leaves the inner surface no top: measure the diameters inside")
                                  .arg(given),
                QStringLiteral("thickness"));
        }
        c.AD = wall->MiddleTop;
        c.BC = wall->MiddleBottom;
    }

    pattern.Cylinder = c.AD == c.BC;
    // Level ends: the edges are the circles, a turn of each from the seam.
    const auto level = [&](double length) {
        return [length, top = c.AD, bottom = c.BC](double turn) {
            return TGeneratorFacts{length, StoreDouble(Pi * bottom * turn), StoreDouble(Pi * top * turn)};
        };
    };
    std::function<TGeneratorFacts(double)> lineAt;
    std::function<TPatternShape(int)> shapeOf;
    double shortest = 0;  // mm: the shortest generator, which some piece holds however many
    if (pattern.Eccentric) {
        if (c.MN == 0)
            throw EPatternRejected(RejectedInputText());
        CheckEnds(c, options);
        const TEccentricCone drawn = ObliqueCone(c, options, options.Unit.Millimetres);
        pattern.SeamPoint = SeamPoint(drawn, options.SeamLong, QStringLiteral("seam-at"));
        const double seam = drawn.Seam(options.SeamLong);
        const TEccentricPiece whole = EccentricPiece(drawn, seam, seam + 2 * std::numbers::pi);
        pattern.Rows = EccentricRows(EccentricFiguresOf(c, options, whole), options.Unit);
        shortest = drawn.GeneratorLength(drawn.Seam(false));
        shapeOf = [&, drawn, whole](int pieces) {
            return EccentricShape(drawn, options.Unit, options.Seam, pieces, options.BendLines, options.SeamLong,
                                  &whole);
        };
        lineAt = [cone = ObliqueCone(c, options), seamLong = options.SeamLong](double turn) {
            const double seam = cone.Seam(seamLong), p = seam + 2 * std::numbers::pi * turn;
            return TGeneratorFacts{cone.GeneratorLength(p), cone.EdgeLength(seam, p, false), cone.EdgeLength(seam, p, true)};
        };
    } else if (pattern.Cylinder) {
        if (c.MN == 0)
            throw EPatternRejected(RejectedInputText());
        pattern.Rows = CylinderRows(c.BC, c.MN, options.Unit);
        shortest = c.MN * options.Unit.Millimetres;
        shapeOf = [&](int pieces) {
            return CylinderShape(c.BC, c.MN, options.Unit, options.Seam, pieces, options.BendLines);
        };
        lineAt = level(c.MN);
    } else {
        c.Derive();
        pattern.Rows = MeasurementRows(c, DevelopmentMeasures(c), options.Unit);
        shortest = double(c.DC) * options.Unit.Millimetres;
        shapeOf = [&](int pieces) { return PatternShape(c, options.Unit, options.Seam, pieces, options.BendLines); };
        lineAt = level(c.DC);
    }
    // A sheet chooses the pieces.
    if (options.Sheet) {
        TSheetUse use;
        pattern.Shape = FitToSheets(
            [&](int pieces) -> TMadeShape {
                try {
                    return shapeOf(pieces);
                } catch (const EPatternRejected& refused) {
                    return refused;
                }
            },
            options.Pieces, kMaxPieces, shortest, options, use);
        options.Pieces = use.Pieces;
        pattern.Sheets = use;
    } else {
        pattern.Shape = shapeOf(options.Pieces);
    }
    CheckReach(pattern.Shape, options);
    pattern.BendLines = BendLines(options.BendLines, lineAt);
    if (wall)
        AddWallRows(pattern.Rows, *wall, options.Unit);
    if (options.Pieces > 1)
        pattern.Rows.push_back({QStringLiteral("pieces"), QStringLiteral("片の数"), QStringLiteral("%0.0f"),
                                double(options.Pieces), {}});
    const TLengthUnit& unit = given.Unit;
    TPatternOptions asked = given;
    asked.Pieces = options.Pieces;
    pattern.TitleBlock = TitleBlockLines(pattern.Title(),
                                         {QStringLiteral("上面の直径 top ") + unit.Given(cone.AD),
                                          QStringLiteral("下面の直径 bottom ") + unit.Given(cone.BC),
                                          QStringLiteral("高さ height ") + unit.Given(cone.MN)},
                                         asked);
    return pattern;
}
}  // namespace

TPreparedPattern PreparePattern(const TFrustum& cone, const TPatternOptions& options)
{
    return Prepare(cone, options);
}

namespace {
TPreparedPattern Elbow(const TElbow& typed, const TPatternOptions& options)
{
    const std::pair<const char*, double> cones[] = {
        {"offset", options.Offset}, {"top-slope", options.TopSlope}, {"bottom-slope", options.BottomSlope}};
    for (const auto& [key, value] : cones)
        if (value != 0)
            throw EPatternRejected(QStringLiteral("エルボには使えません。An elbow's gores have no such option"),
                                   QString::fromUtf8(key));
    if (options.Pieces != 1)
        throw EPatternRejected(QStringLiteral("エルボの型紙はピースごとに一枚です。An elbow's pattern is one piece a gore"),
                               QStringLiteral("pieces"));
    if (!(typed.Diameter > 0) || !(typed.Radius >= typed.Diameter / 2))
        throw EPatternRejected(QStringLiteral("エルボの直径は 0 より大きく、曲げ半径は直径の半分以上にしてください（腹が折り重なります）。"
                                              "The diameter must be above 0 and the bend radius at least half of it: "
                                              "the throat would fold over"));
    if (!(typed.Angle > 0 && typed.Angle <= 180))
        throw EPatternRejected(QStringLiteral("曲げ角度は 0° より大きく 180° 以下にしてください。"
                                              "The bend angle must be above 0° and at most 180°"));
    // Each joint cuts a gore at half the angle between neighbours.
    const int fewest = int(std::floor(typed.Angle / (2 * kMaxSlope))) + 2;
    if (typed.Gores < std::max(2, fewest) || typed.Gores > kMaxPieces)
        throw EPatternRejected(QStringLiteral("ピースの数は %1 から %2 までにしてください（%3）。"
                                              "The number of gores must be %1 to %2 for this angle: %3")
                                   .arg(std::max(2, fewest))
                                   .arg(kMaxPieces)
                                   .arg(typed.Gores));
    TPreparedPattern pattern;
    pattern.Elbow = pattern.Eccentric = true;
    TElbow elbow = typed;
    std::optional<TWall> wall;
    if (options.Thickness > 0) {
        // A pipe's wall: the diameters move by the thickness itself.
        wall = WallOf(elbow.Diameter, elbow.Diameter, 1, options.Thickness, options.Measured);
        if (!wall)
            throw EPatternRejected(QStringLiteral("板厚が管の直径に対して厚すぎます。The sheet is too thick for the pipe"),
                                   QStringLiteral("thickness"));
        elbow.Diameter = wall->MiddleBottom;
        if (!(elbow.Radius >= elbow.Diameter / 2))
            throw EPatternRejected(QStringLiteral("板厚の中心の直径 %1 では、曲げ半径 %2 は半分に足りません（腹が折り重なります）。"
                                                  "The sheet's middle is %1 across: a bend radius of %2 is less than half of it, "
                                                  "the throat would fold over")
                                       .arg(options.Unit.Length(elbow.Diameter), options.Unit.Given(elbow.Radius)),
                                   QStringLiteral("thickness"));
    }
    const double mm = options.Unit.Millimetres, cut = elbow.Joint() / 2;
    const std::vector<TEccentricCone> gores = ElbowGores(elbow), drawn = ElbowGores(elbow, mm);
    for (const TEccentricCone& gore : drawn)
        pattern.SeamPoint = SeamPoint(gore, options.SeamLong, QStringLiteral("seam-at")) || pattern.SeamPoint;
    TElbowFigures f{typed.Diameter, elbow.Diameter,
                    wall ? SurfaceNameOf(options.Measured).Label : QString(),
                    elbow.Radius, elbow.Angle, elbow.Gores, elbow.Joint() * 180 / std::numbers::pi,
                    elbow.MiddleLength(), elbow.EndLength(),
                    2 * (elbow.Radius - elbow.Diameter / 2) * std::tan(cut),
                    2 * (elbow.Radius + elbow.Diameter / 2) * std::tan(cut)};
    double area = 0;
    for (std::size_t k = 0; k < drawn.size(); ++k) {
        const TEccentricCone& gore = drawn[k];
        if (k == 0 || !gore.SamePart(drawn[k - 1])) {
            const double seam = gore.Seam(options.SeamLong);
            area = OutlineArea(EccentricPiece(gore, seam, seam + 2 * std::numbers::pi).Outline()) / (mm * mm);
        }
        f.PatternArea += area;
    }
    f.LateralArea = StoreDouble(Pi * elbow.Diameter * (elbow.Gores - 1) * elbow.MiddleLength());
    pattern.Rows = ElbowRows(f, options.Unit);
    if (wall)
        AddPipeWallRows(pattern.Rows, *wall, options.Unit);
    const auto shapeOf = [&](int) { return GoresShape(drawn, options.Unit, options.Seam, options.BendLines, options.SeamLong); };
    if (options.Sheet) {
        TSheetUse use;
        pattern.Shape = FitToSheets(
            [&](int pieces) -> TMadeShape {
                try {
                    return shapeOf(pieces);
                } catch (const EPatternRejected& refused) {
                    return refused;
                }
            },
            1, 1, 0, options, use);
        use.Pieces = elbow.Gores;
        pattern.Sheets = use;
    } else {
        pattern.Shape = shapeOf(1);
    }
    CheckReach(pattern.Shape, options);
    pattern.TitleBlock = TitleBlockLines(pattern.Title(),
                                         {QStringLiteral("管の直径 diameter ") + options.Unit.Given(typed.Diameter),
                                          QStringLiteral("曲げ半径 radius ") + options.Unit.Given(typed.Radius),
                                          QStringLiteral("曲げ角度 angle %1°").arg(typed.Angle, 0, 'g', 15),
                                          QStringLiteral("ピースの数 gores %1").arg(typed.Gores)},
                                         options);
    // Bend lines on every gore alike: the middle gore's.
    const TEccentricCone& middle = gores[std::size_t(gores.size() / 2)];
    const double seam = middle.Seam(options.SeamLong);
    pattern.BendLines = BendLines(options.BendLines, [&](double turn) {
        const double p = seam + 2 * std::numbers::pi * turn;
        return TGeneratorFacts{middle.GeneratorLength(p), middle.EdgeLength(seam, p, false), middle.EdgeLength(seam, p, true)};
    });
    return pattern;
}
}  // namespace

TPreparedPattern PrepareElbow(const TElbow& elbow, const TPatternOptions& options)
{
    return Elbow(elbow, options);
}

