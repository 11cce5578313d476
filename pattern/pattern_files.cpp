// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/pattern_files.h"

#include "cone/eccentric.h"
#include "pattern/dxf_writer.h"
#include "pattern/fitted_arcs.h"
#include "pattern/svg_writer.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
// The bend lines' places and true lengths; lengthAt gives a generator's
// length at a fraction of the turn from the seam.
std::vector<TBendLine> BendLines(int count, double top, double bottom, const std::function<double(double)>& lengthAt)
{
    std::vector<TBendLine> lines;
    for (int i = 1; i <= count; ++i) {
        const double turn = (i - 0.5) / count;
        lines.push_back({i, 360 * turn, lengthAt(turn), StoreDouble(Pi * bottom * turn), StoreDouble(Pi * top * turn)});
    }
    return lines;
}

// An eccentric cone's figures; the outline's read off its whole pattern,
// in millimetres like every pattern's.
TEccentricFigures EccentricFiguresOf(const TFrustum& c, double offset, const TPatternOptions& options)
{
    const double mm = options.Unit.Millimetres;
    const TEccentricCone cone(c.AD, c.BC, c.MN, offset), drawn(c.AD * mm, c.BC * mm, c.MN * mm, offset * mm);
    const double seam = options.SeamLong ? TEccentricCone::kTurn : 0;
    TEccentricFigures f{c.AD, c.BC, c.MN, offset, cone.GeneratorLength(seam), cone.GeneratorLength(0),
                        cone.GeneratorLength(TEccentricCone::kTurn)};
    f.DevelopedAngle = cone.DevelopedAngle() * 180 / TEccentricCone::kTurn;
    const TEccentricPiece piece = EccentricPiece(drawn, seam, seam + 2 * TEccentricCone::kTurn);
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

TPreparedPattern Prepare(const TFrustum& cone, const TPatternOptions& options, bool withShape)
{
    const double offset = options.Offset;
    // The window and the command line read the options through SetPatternOption.
    if (!(options.Seam >= 0))
        throw EPatternRejected(QStringLiteral("のりしろの幅は 0 以上にしてください。The glue tab's width must be at least 0"),
                               QStringLiteral("seam"));
    if (!(options.Thickness >= 0))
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
    pattern.Eccentric = offset > 0;

    std::optional<TWall> wall;
    if (options.Thickness > 0) {
        if (c.MN == 0)
            throw EPatternRejected(
                QStringLiteral("板厚は高さ 0 の円錐台には使えません。A sheet thickness needs a height above 0"),
                QStringLiteral("thickness"));
        wall = WallOf(c.AD, c.BC, c.MN, options.Thickness, options.Measured, offset);
        if (!wall) {
            // The thinnest surface ends at a point: the largest sheet, rounded down to what is written.
            const double step = std::pow(10.0, -options.Unit.Decimals);
            const double largest =
                std::floor(LargestThickness(c.AD, c.BC, c.MN, options.Measured, offset) / step) * step;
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
    std::function<double(double)> lengthAt;
    if (pattern.Eccentric) {
        if (c.MN == 0)
            throw EPatternRejected(RejectedInputText());
        pattern.Rows = EccentricRows(EccentricFiguresOf(c, offset, options), options.Unit);
        if (withShape)
            pattern.Shape = EccentricShape(c.AD, c.BC, c.MN, offset, options.Unit, options.Seam, options.Pieces,
                                           options.BendLines, options.SeamLong);
        const double seam = options.SeamLong ? TEccentricCone::kTurn : 0;
        lengthAt = [cone = TEccentricCone(c.AD, c.BC, c.MN, offset), seam](double turn) {
            return cone.GeneratorLength(seam + 2 * TEccentricCone::kTurn * turn);
        };
    } else if (pattern.Cylinder) {
        if (c.MN == 0)
            throw EPatternRejected(RejectedInputText());
        pattern.Rows = CylinderRows(c.BC, c.MN, options.Unit);
        if (withShape)
            pattern.Shape = CylinderShape(c.BC, c.MN, options.Unit, options.Seam, options.Pieces, options.BendLines);
        lengthAt = [height = c.MN](double) { return height; };
    } else {
        c.Derive();
        pattern.Rows = MeasurementRows(c, DevelopmentMeasures(c), options.Unit);
        if (withShape)
            pattern.Shape = PatternShape(c, options.Unit, options.Seam, options.Pieces, options.BendLines);
        lengthAt = [slant = c.DC](double) { return slant; };
    }
    pattern.BendLines = BendLines(options.BendLines, c.AD, c.BC, lengthAt);
    if (wall)
        AddWallRows(pattern.Rows, *wall, options.Unit);
    if (options.Pieces > 1)
        pattern.Rows.push_back({QStringLiteral("pieces"), QStringLiteral("片の数"), QStringLiteral("%0.0f"),
                                double(options.Pieces), {}});
    return pattern;
}
}  // namespace

TPreparedPattern PreparePattern(const TFrustum& cone, const TPatternOptions& options)
{
    return Prepare(cone, options, true);
}

TPreparedPattern PrepareMeasurements(const TFrustum& cone, const TPatternOptions& options)
{
    return Prepare(cone, options, false);
}

TReportFacts TPreparedPattern::Facts() const { return {Cylinder, TurnedOver, Eccentric, BendLines}; }

QByteArray PatternSvg(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    return SvgDocument(pattern.Shape, pattern.Rows, options.Unit, options.CutOnly).toUtf8();
}

QByteArray PatternDxf(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    return DxfDocument(pattern.Shape, pattern.Rows, options.Unit, options.CutOnly);
}
