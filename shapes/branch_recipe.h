// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pipe branch family (surface/branch.h): a tee, a lateral or an offset
// branch on a main pipe. Its pattern is two parts: the branch unrolled, its
// free end straight and the other end the curve where it meets the main
// pipe, in any number of pieces; and the template of the hole in the main
// pipe, that curve developed on the main's surface, cut, inside a scribed
// rectangle of that surface.

#include "shapes/shape_recipe.h"

// mm of the main pipe's surface the hole template shows round the hole, or
// less where the main's circumference leaves less.
inline constexpr double kHoleMargin = 20;

class TBranchRecipe final : public TShapeRecipe {
public:
    QString Command() const override;
    std::vector<TShapeField> Fields() const override;
    QStringList ShapeOptions() const override;
    QStringList SeamPlaces() const override;
    std::vector<TShapeKind> Kinds() const override;
    QString Description() const override;
    QString NumberRefusal(const QString& key, const QString& text) const override;
    void CheckNumbers(const QMap<QString, QString>& numbers) const override;
    std::unique_ptr<TShapePart> Part(const QMap<QString, QString>& numbers, const TPatternOptions& options) const override;
    QString JobName(const QMap<QString, QString>& numbers, const TLengthUnit& unit) const override;
};
