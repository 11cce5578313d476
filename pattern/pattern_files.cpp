#include "pattern/pattern_files.h"

#include "pattern/dxf_pattern.h"
#include "pattern/svg_pattern.h"

#include <algorithm>

TPreparedPattern PreparePattern(const TFrustum& cone, const TPatternOptions& options)
{
    // The window and the command line read the options through SetPatternOption.
    if (!(options.Seam >= 0))
        throw EPatternRejected(QStringLiteral("のりしろの幅は 0 以上にしてください"), QStringLiteral("seam"));
    if (!(options.Thickness >= 0))
        throw EPatternRejected(QStringLiteral("板厚は 0 以上にしてください"), QStringLiteral("thickness"));
    TPreparedPattern pattern;
    TFrustum c;
    c.AD = std::min(cone.AD, cone.BC);
    c.BC = std::max(cone.AD, cone.BC);
    c.MN = cone.MN;
    pattern.TurnedOver = cone.AD > cone.BC;

    std::optional<TWall> wall;
    if (options.Thickness > 0) {
        if (c.MN == 0)
            throw EPatternRejected(QStringLiteral("板厚は高さ 0 の円錐台には使えません"), QStringLiteral("thickness"));
        wall = WallOf(c.AD, c.BC, c.MN, options.Thickness, options.Measured);
        if (!wall)
            throw EPatternRejected(QStringLiteral("板厚 %1 では板厚の中心の面が残りません（上面の直径が 0 未満）")
                                       .arg(options.Unit.Length(options.Thickness)),
                                   QStringLiteral("thickness"));
        c.AD = wall->MiddleTop;
        c.BC = wall->MiddleBottom;
    }

    pattern.Cylinder = c.AD == c.BC;
    if (pattern.Cylinder) {
        if (c.MN == 0)
            throw EPatternRejected(RejectedInputText());
        pattern.Rows = CylinderRows(c.BC, c.MN, options.Unit);
        pattern.Shape = CylinderShape(c.BC, c.MN, options.Unit, options.Seam, options.Pieces);
    } else {
        c.Derive();
        pattern.Rows = MeasurementRows(c, DevelopmentMeasures(c), options.Unit);
        pattern.Shape = PatternShape(c, options.Unit, options.Seam, options.Pieces);
    }
    if (wall)
        AddWallRows(pattern.Rows, *wall, options.Unit);
    if (options.Pieces > 1)
        pattern.Rows.push_back({QStringLiteral("pieces"), QStringLiteral("片の数"), QStringLiteral("%0.0f"),
                                double(options.Pieces), {}});
    return pattern;
}

QByteArray PatternSvg(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    return SvgPattern(pattern.Shape, pattern.Rows, options.Unit, options.CutOnly).toUtf8();
}

QByteArray PatternDxf(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    return DxfPattern(pattern.Shape, pattern.Rows, options.Unit, options.CutOnly);
}
