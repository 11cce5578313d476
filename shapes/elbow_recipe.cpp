// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/elbow_recipe.h"

#include "platform/extended.h"
#include "platform/text_to_float.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Reads an elbow's four numbers and develops a pattern for each of its gores. ElbowOf and
// ReadElbow parse the texts and leave the ranges alone; those are checked by TElbowPart's
// constructor, so an elbow can be read and still be refused as a part. The constructor then moves
// the diameter to the sheet's middle surface, draws the gores in millimetres into FDrawn and fills
// the measurement rows. Pieces and BendLines work from FDrawn afterwards, while Typed goes back to
// the numbers as given.
double Number(const QString& text) { return StoreDouble(StrToFloat(text)); }

int Gores(const QString& text)
{
    // One to nine digits and nothing else, so a sign, a space or 4.0 is refused. The limit of nine
    // keeps toInt within range: 999999999 still fits an int.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,9}$"));
    if (!whole.match(text).hasMatch())
        throw EPatternRejected(
            QStringLiteral("エルボのピースの数は整数にしてください（「%1」）。The number of gores must be a whole number: %1")
                .arg(text));
    return text.toInt();
}

class TElbowPart final : public TShapePart {
public:
    TElbowPart(const TElbow& typed, const TPatternOptions& options);

    TPartKind Kind() const override { return TPartKind::Elbow; }
    QStringList Notes() const override;
    std::vector<TMeasurementRow> Rows() const override { return FRows; }
    TMadeShape Pieces(int) const override;
    // A gore is not divided further, which agrees with the constructor's refusal of any other
    // number of pieces.
    int MostPieces() const override { return 1; }
    std::vector<TBendLine> BendLines(int count, int pieces) const override;
    QStringList Typed() const override;
    bool SeamPoint() const override { return FSeamPoint; }

private:
    TElbow FTyped, FElbow;  // as typed, and on the sheet's middle surface
    TPatternOptions FOptions;
    // One entry a gore, in order along the elbow, the two end ones half gores.
    std::vector<TEccentricCone> FDrawn;  // mm
    std::vector<TMeasurementRow> FRows;
    bool FSeamPoint = false;
};

TElbowPart::TElbowPart(const TElbow& typed, const TPatternOptions& options) : FTyped(typed), FOptions(options)
{
    // Each of these options reads 0 when unused, so one loop can refuse them all and name the key
    // at fault. The two offsets go in as one length: 3 and 4 give 5, and either alone is enough to
    // be refused.
    const std::pair<const char*, double> cones[] = {
        {"offset", std::hypot(options.Offset, options.OffsetY)},
        {"top-slope", options.TopSlope},
        {"bottom-slope", options.BottomSlope},
        {"turned-over", options.TurnedOver ? 1.0 : 0.0},
        {"seam-side", double(options.SeamSide)}};
    for (const auto& [key, value] : cones)
        if (value != 0)
            throw EPatternRejected(QStringLiteral("エルボには使えません。An elbow's gores have no such option"),
                                   QString::fromUtf8(key));
    if (options.Pieces != 1)
        throw EPatternRejected(QStringLiteral("エルボの型紙はピースごとに一枚です。An elbow's pattern is one piece a gore"),
                               QStringLiteral("pieces"));
    // Equality is allowed: a diameter of 100 with a radius of 50 makes gores that come to a point
    // at the throat. The negated comparisons refuse a NaN as well.
    if (!(typed.Diameter > 0) || !(typed.Radius >= typed.Diameter / 2))
        throw EPatternRejected(QStringLiteral("エルボの直径は 0 より大きく、曲げ半径は直径の半分以上にしてください（腹が折り重なります）。"
                                              "The diameter must be above 0 and the bend radius at least half of it: "
                                              "the throat would fold over"));
    if (!(typed.Angle > 0 && typed.Angle <= 180))
        throw EPatternRejected(QStringLiteral("曲げ角度は 0° より大きく 180° 以下にしてください。"
                                              "The bend angle must be above 0° and at most 180°"));
    // Each joint cuts a gore at half the angle between neighbours.
    const int fewest = int(std::floor(typed.Angle / (2 * kMaxSlope))) + 2;
    // N gores have N - 1 joints, and each joint's cut must stay below kMaxSlope. An angle of 3 ×
    // kMaxSlope gives floor(1.5) + 2 = 3 gores: two joints of 1.5 × kMaxSlope, each gore cut at
    // 0.75 of the limit. An angle of exactly 2 × kMaxSlope also needs 3, as two gores would be cut
    // right at the limit.
    if (typed.Gores < std::max(2, fewest) || typed.Gores > kMaxPieces)
        throw EPatternRejected(QStringLiteral("ピースの数は %1 から %2 までにしてください（%3）。"
                                              "The number of gores must be %1 to %2 for this angle: %3")
                                   .arg(std::max(2, fewest))
                                   .arg(kMaxPieces)
                                   .arg(typed.Gores));
    // A reference to the member: the diameter changed below is the one kept in FElbow, and typed
    // stays as it was.
    TElbow& elbow = FElbow = typed;
    std::optional<TWall> wall;
    if (options.Thickness > 0) {
        // A pipe's wall: the diameters move by the thickness itself.
        wall = WallOf(elbow.Diameter, elbow.Diameter, 1, options.Thickness, options.Measured);
        if (!wall)
            throw EPatternRejected(QStringLiteral("板厚が管の直径に対して厚すぎます。The sheet is too thick for the pipe"),
                                   QStringLiteral("thickness"));
        elbow.Diameter = wall->MiddleBottom;
        // The first check used the typed diameter, and the middle surface can be wider. Measured
        // inside, 100 across in a sheet of 2 has its middle at 102, so a radius of 50 passed above
        // but now falls short of 51.
        if (!(elbow.Radius >= elbow.Diameter / 2))
            throw EPatternRejected(QStringLiteral("板厚の中心の直径 %1 では、曲げ半径 %2 は半分に足りません（腹が折り重なります）。"
                                                  "The sheet's middle is %1 across: a bend radius of %2 is less than half of it, "
                                                  "the throat would fold over")
                                       .arg(options.Unit.Length(elbow.Diameter), options.Unit.Given(elbow.Radius)),
                                   QStringLiteral("thickness"));
    }
    // Joint() is in radians. For 90° in 4 gores a joint is 30° and the cut 15°.
    const double mm = options.Unit.Millimetres, cut = elbow.Joint() / 2;
    FDrawn = ElbowGores(elbow, mm);
    // The call stands before the || on purpose: the other way round, the first gore found with a
    // point seam would keep the rest from being examined.
    for (const TEccentricCone& gore : FDrawn)
        FSeamPoint = SeamIsPoint(gore, options.SeamAtSecond(), QStringLiteral("seam-at")) || FSeamPoint;
    // Filled by position, so the order has to follow the members of TElbowFigures. The last two
    // are a whole gore's lengths at throat and back: for diameter 100, radius 150 and a cut of 15°
    // they are 2 × 100 × tan 15° = 53.59 and 2 × 200 × tan 15° = 107.18.
    TElbowFigures f{typed.Diameter, elbow.Diameter,
                    wall ? SurfaceNameOf(options.Measured).Label : QString(),
                    elbow.Radius, elbow.Angle, elbow.Gores, elbow.Joint() * 180 / std::numbers::pi,
                    elbow.MiddleLength(), elbow.EndLength(),
                    2 * (elbow.Radius - elbow.Diameter / 2) * std::tan(cut),
                    2 * (elbow.Radius + elbow.Diameter / 2) * std::tan(cut)};
    double area = 0;
    for (std::size_t k = 0; k < FDrawn.size(); ++k) {
        const TEccentricCone& gore = FDrawn[k];
        // A gore is developed only where it differs from the one before; otherwise the last area
        // is used again. The test of k comes first, as there is no gore before the first.
        if (k == 0 || !gore.SamePart(FDrawn[k - 1])) {
            const double seam = gore.Seam(options.SeamAtSecond());
            area = OutlineArea(EccentricPiece(gore, seam, seam + 2 * std::numbers::pi).Outline()) / (mm * mm);
        }
        // Outside the condition, so a gore that repeats its neighbour is still counted in the
        // total.
        f.PatternArea += area;
    }
    // The two half gores at the ends make up one whole, so N gores are N - 1 middle lengths of
    // pipe: with 4 gores, two whole and two halves, 3 lengths.
    f.LateralArea = StoreDouble(Pi * elbow.Diameter * (elbow.Gores - 1) * elbow.MiddleLength());
    FRows = ElbowRows(f, options.Unit);
    if (wall)
        AddPipeWallRows(FRows, *wall, options.Unit);
}

QStringList TElbowPart::Notes() const
{
    QStringList notes{QStringLiteral("エルボ: ピースは左から順に 1/N … N/N、継ぎ目は腹（内側）か背に、中央の合印が向かい側です。"
                                     "A segmented elbow: gores 1/N ... N/N from the left, the seam on the throat or the "
                                     "heel, the middle ticks on the opposite side."),
                      CurvedEdgesNote()};
    if (FSeamPoint)
        notes << SeamPointNote();
    return notes;
}

TMadeShape TElbowPart::Pieces(int) const
{
    return MadeShape([&] { return GoresShape(FDrawn, FOptions.Unit, FOptions.JoinOf(), FOptions.BendLines, FOptions.SeamAtSecond()); });
}

// With 4 gores the index is 2, a whole gore. With 2 there is no whole one, and the index 1 gives
// the end's half gore.
std::vector<TBendLine> TElbowPart::BendLines(int count, int) const
{
    // Bend lines on every gore alike: the middle gore's.
    return BendLinesOn(FDrawn[FDrawn.size() / 2], FOptions.SeamAtSecond(), FOptions.Unit.Millimetres, count);
}

// Shows the diameter as typed, not the one moved to the middle surface.
QStringList TElbowPart::Typed() const
{
    const TLengthUnit& unit = FOptions.Unit;
    return {QStringLiteral("管の直径 diameter ") + unit.Given(FTyped.Diameter),
            QStringLiteral("曲げ半径 radius ") + unit.Given(FTyped.Radius),
            QStringLiteral("曲げ角度 angle %1°").arg(FTyped.Angle, 0, 'g', 15),
            QStringLiteral("ピースの数 gores %1").arg(FTyped.Gores)};
}
}  // namespace

// The numbers are read in the order of the fields, so with several unreadable the first one's
// error is raised.
TElbow ReadElbow(const QString& diameter, const QString& radius, const QString& angle, const QString& gores)
{
    TElbow elbow;
    elbow.Diameter = Number(diameter);
    elbow.Radius = Number(radius);
    elbow.Angle = Number(angle);
    elbow.Gores = Gores(gores);
    return elbow;
}

std::unique_ptr<TShapePart> ElbowPart(const TElbow& elbow, const TPatternOptions& options)
{
    return std::make_unique<TElbowPart>(elbow, options);
}

QString TElbowRecipe::Command() const { return QStringLiteral("elbow"); }

std::vector<TShapeField> TElbowRecipe::Fields() const
{
    // The keys must match those that ElbowOf, FileStem and NumberRefusal ask for.
    return {{QStringLiteral("diameter"), QStringLiteral("直径"), QStringLiteral("the pipe's diameter"), {}, QStringLiteral("100")},
            {QStringLiteral("radius"), QStringLiteral("曲げ半径"), QStringLiteral("the bend radius"), {}, QStringLiteral("150")},
            {QStringLiteral("angle"), QStringLiteral("角度"), QStringLiteral("the bend angle"), QStringLiteral("度"), QStringLiteral("90")},
            {QStringLiteral("gores"), QStringLiteral("ピースの数"), QStringLiteral("the number of gores"), QStringLiteral("-"), QStringLiteral("4")}};
}

// The throat comes first because Seam(false) is the shortest generator, on the inside of the bend;
// the back is the second place, Seam(true).
QStringList TElbowRecipe::SeamPlaces() const { return {QStringLiteral("throat"), QStringLiteral("back")}; }

std::vector<TShapeKind> TElbowRecipe::Kinds() const
{
    return {{QStringLiteral("elbow"), QStringLiteral("エルボ"), Numbers(), {QStringLiteral("pieces")}, this}};
}

QString TElbowRecipe::Description() const
{
    return QStringLiteral(
        "  elbow: 管の直径 DIAMETER、中心線の曲げ半径 RADIUS（直径の半分以上）、曲げ角度 ANGLE（0 より大きく 180 まで）、\n"
        "  ピースの数 GORES（2 以上、両端は半分のピース）の分割エルボ。a segmented elbow: DIAMETER across, bend radius\n"
        "  RADIUS at the centreline (at least DIAMETER / 2), turning by ANGLE degrees (above 0, at most 180) in GORES\n"
        "  gores (at least 2, the two at the ends half gores); each gore's pattern, numbered, the seam on the throat.\n");
}

// Tells only whether the text can be read, the gores as a whole number and the rest as decimals.
// An angle of 200 gets an empty answer here and is refused when the part is made.
QString TElbowRecipe::NumberRefusal(const QString& key, const QString& text) const
{
    try {
        if (key == u"gores")
            Gores(text);
        else
            Number(text);
    } catch (const Exception& refused) {
        return refused.Message();
    }
    return {};
}

namespace {
TElbow ElbowOf(const QMap<QString, QString>& numbers)
{
    const auto text = [&](const char* key) { return numbers.value(QString::fromLatin1(key)); };
    return ReadElbow(text("diameter"), text("radius"), text("angle"), text("gores"));
}
}  // namespace

// Reading is the whole check: an unreadable number raises its error, and the elbow itself is
// dropped.
void TElbowRecipe::CheckNumbers(const QMap<QString, QString>& numbers) const { ElbowOf(numbers); }

std::unique_ptr<TShapePart> TElbowRecipe::Part(const QMap<QString, QString>& numbers, const TPatternOptions& options) const
{
    return ElbowPart(ElbowOf(numbers), options);
}

QString TElbowRecipe::JobName(const QMap<QString, QString>& numbers, const TLengthUnit& unit) const
{
    const TElbow elbow = ElbowOf(numbers);
    return QStringLiteral("エルボ %1 × %2 %3° %4 ピース")
        .arg(ShortestText(elbow.Diameter), unit.Given(elbow.Radius), ShortestText(elbow.Angle))
        .arg(elbow.Gores);
}

QString TElbowRecipe::FileStem(const QString& label, const QMap<QString, QString>& numbers) const
{
    const auto text = [&](const char* key) { return numbers.value(QString::fromLatin1(key)).trimmed(); };
    return PatternFileStem(label, {text("diameter"), text("radius")}) +
           QStringLiteral(" %1° %2ピース").arg(text("angle"), text("gores"));
}
