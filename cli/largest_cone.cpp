// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/largest_cone.h"

#include "nesting/sheet_fitting.h"
#include "platform/format_float.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
// Lengths in the unit; Qt writes each double in the fewest digits that read
// back as it.
QByteArray LargestConeJson(const TFrustum& cone, const TPatternOptions& options, double offset)
{
    // cone and offset are already in this unit, while the sheet and gap come in millimetres and
    // are divided by the unit's length: with a unit of 10 mm, a sheet 600 mm wide is written as
    // 60.
    const TLengthUnit& unit = options.Unit;
    QJsonObject json{{QStringLiteral("unit"), unit.Name},
                     {QStringLiteral("sheet"), QJsonObject{{QStringLiteral("width"), options.SheetWidthMm() / unit.Millimetres},
                                                           {QStringLiteral("height"), options.SheetHeightMm() / unit.Millimetres},
                                                           {QStringLiteral("gap"), options.GapMm() / unit.Millimetres}}},
                     {QStringLiteral("top"), cone.AD},
                     {QStringLiteral("bottom"), cone.BC},
                     {QStringLiteral("height"), cone.MN},
                     {QStringLiteral("offset"), offset}};
    // The key is left out for a pattern in one piece, so a reader must take its absence as 1.
    if (options.Pieces != 1)
        json[QStringLiteral("pieces")] = options.Pieces;
    return QJsonDocument(json).toJson(QJsonDocument::Indented);
}
}  // namespace

// Searches over one number, the larger diameter, making the pattern anew at each size tried, then
// words the size found as text or JSON.
TLargestCone LargestCone(const TFrustum& typed, const TPatternRequest& r)
{
    TPatternOptions options = r.Options;
    options.Sheet = r.LargestOn;
    const TLengthUnit& unit = options.Unit;
    const int pieces = options.Pieces;
    const QString inPieces = pieces == 1 ? QStringLiteral("一片で") : QStringLiteral("%1 片に分けて").arg(pieces);
    const QString inPiecesEnglish = pieces == 1 ? QStringLiteral("in one piece") : QStringLiteral("in %1 pieces").arg(pieces);
    // The larger diameter stands for the bottom of a cone turned over.
    const double larger = std::max(typed.AD, typed.BC);
    // Scales the three inputs and the offset by bottom / larger; the other options keep their
    // typed size, so a tab doesn't grow with the cone. Typed 10, 20, 30 with offset 4 and tried at
    // 50 gives 25, 50, 75 and offset 10.
    const auto scaled = [&](double bottom) {
        // A length equal to the larger diameter takes bottom itself, since multiplying and
        // dividing could round it off the value the search chose.
        const auto scale = [&](double typedLength) { return typedLength == larger ? bottom : typedLength * bottom / larger; };
        TPatternOptions o = options;
        // The trial pattern is made without a sheet; the fit is judged by LargestOnSheet, which
        // gets the options that still hold it.
        o.Sheet.reset();
        o.Offset = scale(options.Offset);
        TFrustum cone;
        cone.AD = scale(typed.AD);
        cone.BC = scale(typed.BC);
        cone.MN = scale(typed.MN);
        return std::pair{cone, o};
    };
    const double largest = LargestOnSheet(
        [&](double bottom) {
            const auto made = scaled(bottom);
            return MadeShape([&] { return PreparePattern(made.first, made.second).Shape; });
        },
        unit.Decimals, options);
    // The same scaling as in the search, so the measurements reported are those of the cone that
    // was tried.
    const auto [cone, o] = scaled(largest);
    const QString format = unit.LengthFormat();
    const QString sheet = QStringLiteral("%1 x %2 %3")
                              .arg(::Format(format, options.SheetWidthMm() / unit.Millimetres),
                                   ::Format(format, options.SheetHeightMm() / unit.Millimetres), unit.Name);
    // Zero means that no size fits. This comes before the JSON branch, so the refusal is plain
    // text even when JSON was asked for.
    if (largest == 0)
        return {QStringLiteral("--largest-on: " "板 %1 には、この形の円錐台はどの大きさでも%2は収まりません（のりしろや間隔が大きすぎます）。"
                              "No cone of these proportions fits a sheet of %1 %3: the tab or the gap is too "
                              "wide")
                    .arg(sheet, inPieces, inPiecesEnglish),
                false};
    if (r.Json)
        return {QString::fromUtf8(LargestConeJson(cone, options, o.Offset)), true};
    // %5 is the whole offset line with its own line break, or nothing for a cone without offset,
    // so no blank line is left.
    return {QStringLiteral("板 %1 に%7収まる最大の円錐台 the largest cone that fits a sheet of %1 %8:\n"
                          "上面の直径 top = %2 %6\n下面の直径 bottom = %3 %6\n高さ height = %4 %6\n%5")
        .arg(sheet, ::Format(format, cone.AD), ::Format(format, cone.BC), ::Format(format, cone.MN),
             o.Offset > 0 ? QStringLiteral("上面の中心のずれ offset = %1 %2\n").arg(::Format(format, o.Offset), unit.Name)
                          : QString(),
             unit.Name, inPieces, inPiecesEnglish),
            true};
}
