// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/prepare.h"

#include "nesting/sheet_fitting.h"
#include "pattern/title_block.h"
#include "shapes/cone_recipe.h"
#include "shapes/elbow_recipe.h"

#include <algorithm>
#include <cmath>

namespace {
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
        options.JoinOf().Width * unit.Millimetres > kMaxReach ? options.JoinOf().WidthKey : QString());
}

// The pattern itself, or its refusal raised.
TPatternShape Made(TMadeShape made)
{
    if (auto* refused = std::get_if<EPatternRejected>(&made))
        throw *refused;
    return std::get<TPatternShape>(std::move(made));
}
}  // namespace

TPreparedPattern PreparePart(const TShapePart& part, const TPatternOptions& options)
{
    TPreparedPattern pattern;
    pattern.Kind = part.Kind();
    pattern.Notes = part.Notes();
    pattern.TurnedOver = part.TurnedOver();
    pattern.SeamPoint = part.SeamPoint();
    pattern.Rows = part.Rows();
    TPatternOptions asked = options;
    // A sheet chooses the pieces.
    if (options.Sheet) {
        TSheetUse use;
        pattern.Shape = FitToSheets([&](int pieces) { return part.Pieces(pieces); }, options.Pieces,
                                    part.MostPieces(), part.Shortest(), options, use);
        // The sheets count every piece drawn; a part cut in no more than one
        // (an elbow's gores) was asked for as it is, and a template is no piece of the part.
        asked.Pieces = std::min(use.Pieces - part.Templates(), part.MostPieces());
        pattern.Sheets = use;
    } else {
        pattern.Shape = Made(part.Pieces(options.Pieces));
    }
    CheckReach(pattern.Shape, options);
    pattern.BendLines = part.BendLines(options.BendLines, asked.Pieces);
    if (asked.Pieces > 1)
        pattern.Rows.push_back({QStringLiteral("pieces"), QStringLiteral("片の数"), QStringLiteral("number of pieces"), QStringLiteral("%0.0f"),
                                double(asked.Pieces), {}});
    const TJoin join = options.JoinOf();
    AddJoinRows(pattern.Rows, join, options.Unit);
    if (join.Width > 0 && join.Kind != TJoinKind::Tab)
        pattern.Join = PatternOption(QStringLiteral("join")).Choices[int(join.Kind)];
    pattern.TitleBlock = TitleBlockLines(pattern.Title(), part.Typed(), asked);
    return pattern;
}

TPreparedPattern PreparePattern(const TFrustum& cone, const TPatternOptions& options)
{
    return PreparePart(*ConePart(cone, options), options);
}

TPreparedPattern PrepareElbow(const TElbow& elbow, const TPatternOptions& options)
{
    return PreparePart(*ElbowPart(elbow, options), options);
}
