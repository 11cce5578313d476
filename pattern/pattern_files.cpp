// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/pattern_files.h"

#include "pattern/dxf_writer.h"
#include "pattern/svg_writer.h"

#include <algorithm>
#include <cmath>

namespace {
TPreparedPattern Prepare(const TFrustum& cone, const TPatternOptions& options, bool withShape)
{
    // The window and the command line read the options through SetPatternOption.
    if (!(options.Seam >= 0))
        throw EPatternRejected(QStringLiteral("のりしろの幅は 0 以上にしてください。The glue tab's width must be at least 0"),
                               QStringLiteral("seam"));
    if (!(options.Thickness >= 0))
        throw EPatternRejected(QStringLiteral("板厚は 0 以上にしてください。The sheet thickness must be at least 0"),
                               QStringLiteral("thickness"));
    TPreparedPattern pattern;
    TFrustum c;
    c.AD = std::min(cone.AD, cone.BC);
    c.BC = std::max(cone.AD, cone.BC);
    c.MN = cone.MN;
    pattern.TurnedOver = cone.AD > cone.BC;

    std::optional<TWall> wall;
    if (options.Thickness > 0) {
        if (c.MN == 0)
            throw EPatternRejected(
                QStringLiteral("板厚は高さ 0 の円錐台には使えません。A sheet thickness needs a height above 0"),
                QStringLiteral("thickness"));
        wall = WallOf(c.AD, c.BC, c.MN, options.Thickness, options.Measured);
        if (!wall) {
            // The thinnest surface ends at a point: the largest sheet, rounded down to what is written.
            const double step = std::pow(10.0, -options.Unit.Decimals);
            const double largest =
                std::floor(LargestThickness(c.AD, c.BC, c.MN, options.Measured) / step) * step;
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
    if (pattern.Cylinder) {
        if (c.MN == 0)
            throw EPatternRejected(RejectedInputText());
        pattern.Rows = CylinderRows(c.BC, c.MN, options.Unit);
        if (withShape)
            pattern.Shape = CylinderShape(c.BC, c.MN, options.Unit, options.Seam, options.Pieces);
    } else {
        c.Derive();
        pattern.Rows = MeasurementRows(c, DevelopmentMeasures(c), options.Unit);
        if (withShape)
            pattern.Shape = PatternShape(c, options.Unit, options.Seam, options.Pieces);
    }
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

QByteArray PatternSvg(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    return SvgDocument(pattern.Shape, pattern.Rows, options.Unit, options.CutOnly).toUtf8();
}

QByteArray PatternDxf(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    return DxfDocument(pattern.Shape, pattern.Rows, options.Unit, options.CutOnly);
}
