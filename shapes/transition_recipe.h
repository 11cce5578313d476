// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The duct families from a rectangle (surface/transition.h): a transition
// to a round, and a hopper to a smaller or larger rectangle, each developed
// exactly, the seam in the middle of a side or along a corner's line, in 1,
// 2 or 4 pieces.

#include "shapes/shape_recipe.h"

class TTransitionRecipe final : public TShapeRecipe {
public:
    explicit TTransitionRecipe(bool hopper) : FHopper(hopper) {}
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

private:
    bool FHopper;
};
