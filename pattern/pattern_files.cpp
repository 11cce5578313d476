#include "pattern/pattern_files.h"

#include "pattern/svg_pattern.h"

TPreparedPattern PreparePattern(const TFrustum& cone, const TPatternOptions& options)
{
    if (options.Seam < 0)
        throw EPatternRejected(RejectedInputText());
    TPreparedPattern pattern;
    pattern.Rows = MeasurementRows(cone, DevelopmentMeasures(cone), options.Unit);
    pattern.Shape = PatternShape(cone, options.Unit, options.Seam);
    return pattern;
}

TPdfContent PdfContent(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    const auto plan = PlanPages(pattern.Shape, options.Paper);
    if (!plan)
        throw EPatternRejected(
            QStringLiteral("型紙が %1 ページに収まりません。The pattern needs more than %1 pages.").arg(kMaxPages));
    return {*plan, options.Paper, options.Unit, pattern.Rows, options.CutOnly};
}

QByteArray PatternSvg(const TPreparedPattern& pattern, const TPatternOptions& options)
{
    return SvgPattern(pattern.Shape, pattern.Rows, options.Unit, options.CutOnly).toUtf8();
}
