#include "pattern/pattern_files.h"

#include "pattern/dxf_pattern.h"
#include "pattern/svg_pattern.h"

#include <algorithm>

TPreparedPattern PreparePattern(const TFrustum& cone, const TPatternOptions& options)
{
    if (options.Seam < 0)
        throw EPatternRejected(RejectedInputText());
    if (options.Thickness < 0)
        throw EPatternRejected(QStringLiteral("--thickness は 0 以上にしてください。The thickness must be at least 0"));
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
                QStringLiteral("--thickness は高さ 0 の型紙には使えません。A thickness needs a height above 0"));
        wall = WallOf(c.AD, c.BC, c.MN, options.Thickness, options.Measured);
        if (!wall)
            throw EPatternRejected(QStringLiteral("--thickness %1 では中心面が残りません（上の直径が 0 未満）。"
                                                  "The thickness leaves no middle surface")
                                       .arg(options.Unit.Length(options.Thickness)));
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
