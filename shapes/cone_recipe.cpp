// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/cone_recipe.h"

#include "geometry/search.h"
#include "surface/eccentric.h"
#include "surface/wall.h"
#include "platform/extended.h"
#include "platform/format_float.h"
#include "platform/text_to_float.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Turns the three typed numbers of a cone, and the pattern options, into a finished part. The
// recipe's text goes through ConeOf and ReadCone to a TFrustum, and ConePart hands that to
// TConePart. Its constructor does the refusing and the measuring once and stores the results; the
// later calls read them. The options and diameters choose one of three developments: an oblique
// cone held in FDrawn where there is an offset or a slope, a rectangle for a plain cylinder, and a
// sector for a right cone. Checks run in the pattern's unit, the drawing of an oblique cone in
// millimetres.
const QString kConeRule = QStringLiteral("直径と高さは 0 以上、直径の一方は 0 より大きくしてください。"
                                         "Diameters and height must be at least 0, one diameter above 0");
const QString kFlatCone = QStringLiteral("高さ 0 の円錐台は展開できません。The height must be above 0");

// The seam's, and the bend lines', reading of the shape's two slopes.
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// An eccentric or sloped cone in the unit, scaled by millimetres.
TEccentricCone ObliqueCone(const TFrustum& c, const TPatternOptions& o, double scale = 1)
{
    // The scale multiplies the lengths alone: the slopes are angles and stay the same in every
    // unit. A scale of 1 serves the checks, the unit's millimetres the drawing.
    return {c.AD * scale, c.BC * scale, c.MN * scale, o.Offset * scale, Radians(o.TopSlope), Radians(o.BottomSlope)};
}

// An eccentric cone's figures in the unit, from the cone drawn in
// millimetres; the outline's read off its whole piece.
TEccentricFigures EccentricFiguresOf(const TFrustum& c, const TPatternOptions& options, const TEccentricCone& cone,
                                     const TEccentricPiece& piece)
{
    // The cone and its piece are in millimetres, the figures in the unit, so lengths are divided
    // by mm and areas by its square. In a unit of 10 mm, 250 mm become 25 and 5000 mm² become 50.
    const double mm = options.Unit.Millimetres;
    // Three generators are measured: the one at the chosen seam, then the shortest, Seam(false),
    // and the longest, Seam(true).
    const double seam = cone.Seam(options.SeamAtSecond());
    TEccentricFigures f{c.AD, c.BC, c.MN, options.Offset, cone.GeneratorLength(seam) / mm,
                        cone.GeneratorLength(cone.Seam(false)) / mm, cone.GeneratorLength(cone.Seam(true)) / mm};
    f.TopSlope = options.TopSlope;
    f.BottomSlope = options.BottomSlope;
    f.DevelopedAngle = cone.DevelopedAngle() * 180 / std::numbers::pi;
    const std::vector<TSegment> outline = piece.Outline();
    // Width and height are those of the box round the whole outline, seam edges included, as the
    // piece lies in the drawing.
    TBox box;
    for (const TSegment& s : outline)
        box.Add(s);
    // The ends develop to curves held as many segments, so an edge's length is the sum of theirs.
    for (const TSegment& s : piece.Bottom)
        f.BottomEdge += SegmentLength(s) / mm;
    for (const TSegment& s : piece.Top)
        f.TopEdge += SegmentLength(s) / mm;
    f.PatternWidth = box.Width() / mm;
    f.PatternHeight = box.Height() / mm;
    f.PatternArea = OutlineArea(outline) / (mm * mm);
    f.LateralArea = cone.LateralArea() / (mm * mm);
    return f;
}

// A plane nearly along a generator meets it far away: beyond this many
// times the part's largest typed length it is no part a shop makes.
constexpr double kMostGeneratorRatio = 100;

// The longest generator, when it runs past that bound; 0 when none does.
double TooLong(const TFrustum& c, const TPatternOptions& options)
{
    // Drawn at scale 1, so the generator and the typed lengths it is compared with share the unit.
    // With diameters 100 and 200, height 150 and no offset the largest is 200, and a generator may
    // reach 20000; one of exactly that length still passes.
    const TEccentricCone cone = ObliqueCone(c, options);
    const double longest = cone.GeneratorLength(cone.Seam(true));
    return longest > kMostGeneratorRatio * std::max({c.AD, c.BC, c.MN, options.Offset}) ? longest : 0;
}

// The order matters: a generator's length means something only while the ends are apart, so
// TooLong is not asked until EndsApart has held.
bool Sane(const TFrustum& c, const TPatternOptions& options)
{
    return ObliqueCone(c, options).EndsApart() && TooLong(c, options) == 0;
}

// A plane that cuts the other end or the apex, or meets a generator absurdly
// far away: the steepest slope of that end, as given, that does not,
// rounded down to a tenth of a degree.
void CheckEnds(const TFrustum& c, const TPatternOptions& options)
{
    // The usual case leaves here. Past this point the given slopes are known to fail, which the
    // search below relies on for its far end.
    if (Sane(c, options))
        return;
    // The end at fault: one whose plane fails with the other end level, or else the top.
    TPatternOptions level = options;
    // The bottom is tried alone, with the top level. If it fails so, the bottom is at fault
    // whatever the top does; if it holds, or has no slope, the blame goes to the top.
    level.TopSlope = 0;
    const bool bottom = options.BottomSlope != 0 && !Sane(c, level);
    const double given = bottom ? options.BottomSlope : options.TopSlope;
    const QString key = bottom ? QStringLiteral("bottom-slope") : QStringLiteral("top-slope");
    // The end at fault is laid level and the other keeps its slope. If that still fails, no slope
    // of this end can be offered by the search, since its starting point of 0 would not hold, and
    // the refusal speaks of both planes.
    TPatternOptions flat = options;
    (bottom ? flat.BottomSlope : flat.TopSlope) = 0;
    if (!Sane(c, flat))
        throw EPatternRejected(QStringLiteral("上面と下面の切り口が交わります。傾きを小さくしてください。"
                                              "The planes of the two ends cross: make the slopes smaller"),
                               key);
    // Looks between 0, which holds by the test above, and the given slope, which fails, for the
    // last slope that passes. The given slope may be negative; the search then runs down from 0.
    const double fits = LastHolding(
        [&](double slope) {
            TPatternOptions trial = options;
            (bottom ? trial.BottomSlope : trial.TopSlope) = slope;
            return Sane(c, trial);
        },
        0, given, 50);
    // Truncation goes towards 0, so the offer is never steeper than the slope found, whichever its
    // sign: 32.47 gives 32.4 and -32.47 gives -32.4, where rounding down would give -32.5.
    const double offered = std::trunc(fits * 10) / 10;
    const QString end = bottom ? QStringLiteral("下面") : QStringLiteral("上面"), english = bottom ? "bottom" : "top";
    // Two reasons for failing need two messages. The length is measured only when the ends are
    // apart; a result of 0 means that the planes themselves meet, and the refusal after this one
    // says so.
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

// A truncated cone, a cylinder where the diameters agree, the cone turned
// over where the top is the larger; eccentric where its top's centre is
// off the bottom's, sloped where an end is cut by a plane.
class TConePart final : public TShapePart {
public:
    TConePart(const TFrustum& typed, const TPatternOptions& given);

    TPartKind Kind() const override;
    QStringList Notes() const override;
    std::vector<TMeasurementRow> Rows() const override { return FRows; }
    TMadeShape Pieces(int pieces) const override;
    double Shortest() const override { return FShortest; }
    std::vector<TBendLine> BendLines(int count, int pieces) const override;
    QStringList Typed() const override;
    // Asks the typed diameters, because FCone has its smaller end on top by then and could not
    // tell.
    bool TurnedOver() const override { return FTyped.AD > FTyped.BC; }
    bool SeamPoint() const override { return FSeamPoint; }

private:
    // True for a slope without an offset as well: both need the oblique development, and this is
    // the test that fills FDrawn.
    bool Eccentric() const { return FOptions.Offset > 0 || Sloped(); }
    bool Sloped() const { return FOptions.TopSlope != 0 || FOptions.BottomSlope != 0; }
    bool Cylinder() const { return FCone.AD == FCone.BC; }

    TFrustum FTyped;
    TFrustum FCone;  // the top the smaller, on the sheet's middle surface, derived where it is a right cone
    TPatternOptions FOptions;  // the ends' planes changed places where turned over
    // Set where Eccentric() holds and empty otherwise; Pieces and BendLines choose their way by
    // whether it is there.
    std::optional<TEccentricCone> FDrawn;  // mm
    // Set together with FDrawn, so whoever has found FDrawn may dereference it.
    std::optional<TEccentricPiece> FWhole;  // the one piece from the seam round
    std::vector<TMeasurementRow> FRows;
    // In millimetres, unlike the lengths of FCone.
    double FShortest = 0;
    bool FSeamPoint = false;
};

// The order of the steps counts. Unusable options are refused first, then the ends are put in
// order, then the diameters move to the sheet's middle surface, and only then is the shape
// developed, so that rows and pattern come from the same middle surface.
TConePart::TConePart(const TFrustum& cone, const TPatternOptions& given) : FTyped(cone), FOptions(given)
{
    const double offset = given.Offset;
    // The window and the command line read the options through SetPatternOption.
    if (!(given.TabWidth >= 0))
        throw EPatternRejected(QStringLiteral("のりしろの幅は 0 以上にしてください。The glue tab's width must be at least 0"),
                               QStringLiteral("seam"));
    // Written as a negated comparison so that a NaN is refused too; a plain test for below 0 would
    // let it through.
    if (!(given.Thickness >= 0))
        throw EPatternRejected(QStringLiteral("板厚は 0 以上にしてください。The sheet thickness must be at least 0"),
                               QStringLiteral("thickness"));
    if (given.TurnedOver)
        throw EPatternRejected(QStringLiteral("円錐台の向きは直径で決まります。大きい方を上面の直径にしてください。"
                                              "A cone's ends are told by its diameters: type the larger as the top"),
                               QStringLiteral("turned-over"));
    if (given.SeamSide != 0)
        throw EPatternRejected(QStringLiteral("円錐台には辺がありません。継ぎ目の位置は「継ぎ目の位置」で選びます。"
                                              "A cone has no sides: the seam's place chooses its seam"),
                               QStringLiteral("seam-side"));
    if (given.OffsetY != 0)
        throw EPatternRejected(QStringLiteral("円錐台の上面は +x の向きにだけずらせます。ずれは一つの数にしてください。"
                                              "A cone's top moves off along +x only: one number for the offset"),
                               QStringLiteral("offset"));
    // Infinity is at least 0 and would pass the first test, hence the second.
    if (!(offset >= 0) || std::isinf(offset))
        throw EPatternRejected(QStringLiteral("上面の中心のずれは 0 以上の数にしてください。The offset must be a number of at least 0"),
                               QStringLiteral("offset"));
    TFrustum& c = FCone;
    // From here the top is the smaller whichever way the cone was typed: top 200 and bottom 100
    // become AD 100 and BC 200.
    c.AD = std::min(cone.AD, cone.BC);
    c.BC = std::max(cone.AD, cone.BC);
    c.MN = cone.MN;
    // Turned over (a half turn about the Y axis), the offset stays and the
    // ends' planes change places, each keeping its slope.
    TPatternOptions& options = FOptions;
    // Must come before CheckEnds and ObliqueCone, which pair the top's slope with AD and the
    // bottom's with BC.
    if (TurnedOver())
        std::swap(options.TopSlope, options.BottomSlope);

    std::optional<TWall> wall;
    // A thickness of 0 means no wall: the typed diameters are developed as they are and no wall
    // rows are added.
    if (options.Thickness > 0) {
        if (c.MN == 0)
            throw EPatternRejected(
                QStringLiteral("板厚は高さ 0 の円錐台には使えません。A sheet thickness needs a height above 0"),
                QStringLiteral("thickness"));
        wall = WallOf(c.AD, c.BC, c.MN, options.Thickness, options.Measured, offset);
        // An empty wall means the sheet is too thick for the top's diameter. The largest that fits
        // is rounded down, as rounding up could offer a sheet that is refused again. Where it
        // comes to 0 no sheet fits, and the message suggests measuring the diameters inside
        // instead.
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
        // Only the diameters move; the height and the offset stay as typed.
        c.AD = wall->MiddleTop;
        c.BC = wall->MiddleBottom;
    }

    const double mm = options.Unit.Millimetres;
    if (Eccentric()) {
        // ConePart also takes a cone that did not come through ReadCone, so the height is tested
        // again here.
        if (c.MN == 0)
            throw EPatternRejected(RejectedInputText());
        // Before the drawing: what follows measures generators and develops the surface, which
        // needs ends that stay apart.
        CheckEnds(c, options);
        FDrawn = ObliqueCone(c, options, mm);
        FSeamPoint = SeamIsPoint(*FDrawn, options.SeamAtSecond(), QStringLiteral("seam-at"));
        const double seam = FDrawn->Seam(options.SeamAtSecond());
        // One full turn that starts and ends at the seam, so both side edges of the piece are the
        // same generator.
        FWhole = EccentricPiece(*FDrawn, seam, seam + 2 * std::numbers::pi);
        FRows = EccentricRows(EccentricFiguresOf(c, options, *FDrawn, *FWhole), options.Unit);
        FShortest = FDrawn->GeneratorLength(FDrawn->Seam(false));
    } else if (Cylinder()) {
        if (c.MN == 0)
            throw EPatternRejected(RejectedInputText());
        FRows = CylinderRows(c.BC, c.MN, options.Unit);
        FShortest = c.MN * mm;
    } else {
        // Has to precede the lines below: DC, the slant length, is read here and again by
        // BendLines.
        c.Derive();
        FRows = MeasurementRows(c, DevelopmentMeasures(c), options.Unit);
        FShortest = double(c.DC) * mm;
    }
    // Last, since each of the branches above assigns FRows afresh.
    if (wall)
        AddWallRows(FRows, *wall, options.Unit);
}

TPartKind TConePart::Kind() const
{
    // An offset makes the part eccentric (a pipe oblique) whatever its ends;
    // ends cut at a slope alone make a sloped cone or a mitred pipe.
    if (FOptions.Offset > 0)
        return Cylinder() ? TPartKind::ObliqueCylinder : TPartKind::Eccentric;
    // Reached without an offset only. Diameters 100 and 100 with a top slope of 30° give a mitred
    // cylinder; with an offset added, the same pipe would have been an oblique one above.
    if (Sloped())
        return Cylinder() ? TPartKind::MitredCylinder : TPartKind::SlopedFrustum;
    return Cylinder() ? TPartKind::Cylinder : TPartKind::Frustum;
}

QStringList TConePart::Notes() const
{
    QStringList notes;
    if (Cylinder() && !Eccentric())
        notes << QStringLiteral("円柱: 展開図は長方形です。A cylinder: the pattern is a rectangle.");
    if (FOptions.Offset > 0)
        notes << QStringLiteral("偏心: 上面の中心が下面の中心から +x の向きにずれています。The top's centre lies off the "
                                "bottom's towards +x.");
    if (Sloped())
        notes << QStringLiteral("斜め切り: 端の面が +x の向きに上がる角度で傾いています。An end is cut by a plane sloping "
                                "up towards +x.");
    // Asks Eccentric() rather than the offset, so a part that is only sloped gets this note as
    // well.
    if (Eccentric())
        notes << CurvedEdgesNote();
    if (FSeamPoint)
        notes << SeamPointNote();
    // Shows FTyped: the diameters in FCone have changed places and may have moved to the middle
    // surface, so the user would not know them again.
    if (TurnedOver()) {
        const TLengthUnit& unit = FOptions.Unit;
        const auto typed = [&](double d) { return ::Format(unit.LengthFormat(), d) + u' ' + unit.Name; };
        notes << QStringLiteral("上面の方が大きいので、上下を逆にした円錐台の展開図です（入力は上面 %1、下面 %2）。"
                                "The top is the larger: the pattern of the cone turned over (typed: top %1, bottom %2).")
                     .arg(typed(FTyped.AD), typed(FTyped.BC));
    }
    return notes;
}

// Takes the same three ways as the constructor. The oblique one is tested first, because a sloped
// or offset pipe also counts as a Cylinder() and its pattern is no rectangle. The whole piece
// already developed is passed along with it.
TMadeShape TConePart::Pieces(int pieces) const
{
    const TPatternOptions& o = FOptions;
    return MadeShape([&] {
        if (FDrawn)
            return EccentricShape(*FDrawn, o.Unit, o.JoinOf(), pieces, o.BendLines, o.SeamAtSecond(), &*FWhole);
        if (Cylinder())
            return CylinderShape(FCone.BC, FCone.MN, o.Unit, o.JoinOf(), pieces, o.BendLines);
        return PatternShape(FCone, o.Unit, o.JoinOf(), pieces, o.BendLines);
    });
}

// The number of pieces is left unused: the lines are placed from the seam round the whole part,
// however it is divided.
std::vector<TBendLine> TConePart::BendLines(int count, int) const
{
    if (FDrawn)
        return BendLinesOn(*FDrawn, FOptions.SeamAtSecond(), FOptions.Unit.Millimetres, count);
    // Level ends: the edges are the circles, a turn of each from the seam.
    const double length = Cylinder() ? FCone.MN : double(FCone.DC), top = FCone.AD, bottom = FCone.BC;
    // Here turn is the fraction of a full turn from the seam. With a bottom of 200 and a top of
    // 100, a turn of 0.25 lies 157.08 along the bottom edge and 78.54 along the top. Each
    // generator of a level right part has the same length.
    return BendLinesAt(count, [&](double turn) {
        return TGeneratorFacts{length, StoreDouble(Pi * bottom * turn), StoreDouble(Pi * top * turn)};
    });
}

QStringList TConePart::Typed() const
{
    const TLengthUnit& unit = FOptions.Unit;
    return {QStringLiteral("上面の直径 top ") + unit.Given(FTyped.AD), QStringLiteral("下面の直径 bottom ") + unit.Given(FTyped.BC),
            QStringLiteral("高さ height ") + unit.Given(FTyped.MN)};
}
}  // namespace

TFrustum ReadCone(const QString& top, const QString& bottom, const QString& height)
{
    TFrustum cone;
    // One diameter may be 0: top 0, bottom 100 and height 50 is a cone with its apex. A negative
    // height meets the general rule first, a height of exactly 0 the message of its own.
    cone.ReadInputs(top, bottom, height);
    // The window's words first, then the rule they stand for.
    if (cone.AD < 0 || cone.BC < 0 || cone.MN < 0 || (cone.AD == 0 && cone.BC == 0))
        throw EPatternRejected(RejectedInputText() + u'\n' + kConeRule);
    if (cone.MN == 0)
        throw EPatternRejected(kFlatCone);
    return cone;
}

std::unique_ptr<TShapePart> ConePart(const TFrustum& cone, const TPatternOptions& options)
{
    return std::make_unique<TConePart>(cone, options);
}

QString TConeRecipe::Command() const { return {}; }

std::vector<TShapeField> TConeRecipe::Fields() const
{
    // The keys are those ConeOf looks up, so a change to one has to be made in both.
    return {{QStringLiteral("top"), QStringLiteral("上面の直径"), QStringLiteral("the top's diameter"), {}, {}},
            {QStringLiteral("bottom"), QStringLiteral("下面の直径"), QStringLiteral("the bottom's diameter"), {}, {}},
            {QStringLiteral("height"), QStringLiteral("高さ"), QStringLiteral("the height"), {}, {}}};
}

QStringList TConeRecipe::ShapeOptions() const
{
    return {QStringLiteral("offset"), QStringLiteral("top-slope"), QStringLiteral("bottom-slope")};
}

// The order is a rule: the second place is the one SeamAtSecond stands for, and it leads to
// Seam(true), the longest generator.
QStringList TConeRecipe::SeamPlaces() const { return {QStringLiteral("short"), QStringLiteral("long")}; }

std::vector<TShapeKind> TConeRecipe::Kinds() const
{
    // All the kinds are made by this one recipe and differ in the options they show. The sloped
    // kind lists the offset too, since a part may have both.
    const QStringList cone = Numbers();
    return {{QStringLiteral("frustum"), QStringLiteral("円錐台"), cone, {}, this},
            {QStringLiteral("eccentric"), QStringLiteral("偏心円錐台"), cone + QStringList{QStringLiteral("offset")}, {}, this},
            {QStringLiteral("sloped"), QStringLiteral("斜め切り"), cone + ShapeOptions(), {}, this}};
}

QString TConeRecipe::Description() const
{
    return QStringLiteral(
        "  上面の直径 TOP, 下面の直径 BOTTOM, 高さ HEIGHT, in the pattern's unit: each at least 0.\n"
        "  TOP = BOTTOM is a cylinder (a rectangle); TOP > BOTTOM gives the pattern of the cone turned over.\n");
}

// Judges one number alone and returns an empty text when it is acceptable. A rule across fields
// can't be seen from here: a top of 0 passes, and both diameters being 0 comes out in
// CheckNumbers.
QString TConeRecipe::NumberRefusal(const QString& key, const QString& text) const
{
    try {
        const double value = StoreDouble(StrToFloat(text));
        if (value < 0)
            return kConeRule;
        if (key == u"height" && value == 0)
            return kFlatCone;
    } catch (const Exception& refused) {
        return refused.Message();
    }
    return {};
}

namespace {
// A key that is not in the map reads as an empty text and goes to ReadCone like any other input.
TFrustum ConeOf(const QMap<QString, QString>& numbers)
{
    const auto text = [&](const char* key) { return numbers.value(QString::fromLatin1(key)); };
    return ReadCone(text("top"), text("bottom"), text("height"));
}
}  // namespace

// The cone read is dropped; what counts is the exception ReadCone raises when the numbers won't
// do.
void TConeRecipe::CheckNumbers(const QMap<QString, QString>& numbers) const { ConeOf(numbers); }

std::unique_ptr<TShapePart> TConeRecipe::Part(const QMap<QString, QString>& numbers, const TPatternOptions& options) const
{
    return ConePart(ConeOf(numbers), options);
}

QString ConeJobName(const TFrustum& cone, const TLengthUnit& unit)
{
    // Uses the cone as read, so the name keeps the typed order of top and bottom even where the
    // pattern is turned over.
    return QStringLiteral("円錐台 %1 × %2 × %3").arg(ShortestText(cone.AD), ShortestText(cone.BC), unit.Given(cone.MN));
}

QString TConeRecipe::JobName(const QMap<QString, QString>& numbers, const TLengthUnit& unit) const
{
    return ConeJobName(ConeOf(numbers), unit);
}
