// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/subcommands.h"

#include "shapes/shape_registry.h"

#include <algorithm>

const std::vector<TSubcommand>& Subcommands()
{
    static const std::vector<TSubcommand> commands = {
        // A top that is not smaller than the bottom is a cylinder or the cone
        // turned over.
        {QString(), 3, QStringLiteral("上面の直径 下面の直径 高さ TOP BOTTOM HEIGHT"),
         QStringLiteral(
             "  上面の直径 TOP, 下面の直径 BOTTOM, 高さ HEIGHT, in the unit of --unit: each at least 0.\n"
             "  TOP = BOTTOM is a cylinder (a rectangle); TOP > BOTTOM gives the pattern of the cone turned over.\n"),
         QStringLiteral("数値が三つ要ります: three numbers are needed, %1 given"),
         [](const QStringList& n) -> TPatternMaker {
             const TFrustum cone = ReadCone(n[0], n[1], n[2]);
             return [cone](const TPatternOptions& options) { return PreparePattern(cone, options); };
         }},
        // Its gores a whole number.
        {QStringLiteral("elbow"), 4, QStringLiteral("直径 曲げ半径 角度 ピースの数 DIAMETER RADIUS ANGLE GORES"),
         QStringLiteral(
             "  elbow: 管の直径 DIAMETER、中心線の曲げ半径 RADIUS（直径の半分以上）、曲げ角度 ANGLE（0 より大きく 180 まで）、\n"
             "  ピースの数 GORES（2 以上、両端は半分のピース）の分割エルボ。a segmented elbow: DIAMETER across, bend radius\n"
             "  RADIUS at the centreline (at least DIAMETER / 2), turning by ANGLE degrees (above 0, at most 180) in GORES\n"
             "  gores (at least 2, the two at the ends half gores); each gore's pattern, numbered, the seam on the throat.\n"),
         QStringLiteral("エルボには数値が四つ要ります: an elbow needs four numbers, %1 given"),
         [](const QStringList& n) -> TPatternMaker {
             const TElbow elbow = ReadElbow(n[0], n[1], n[2], n[3]);
             return [elbow](const TPatternOptions& options) { return PrepareElbow(elbow, options); };
         }},
    };
    return commands;
}

const TSubcommand& SubcommandOf(const QStringList& inputs)
{
    const auto& commands = Subcommands();
    const auto named = std::find_if(commands.begin(), commands.end(), [&](const TSubcommand& c) {
        return !c.Word.isEmpty() && !inputs.isEmpty() && inputs.front() == c.Word;
    });
    return named == commands.end() ? commands.front() : *named;
}
