// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The segmented elbow family (surface/elbow.h): its gores, each whole and
// numbered, the seam on the throat or, with the seam on the longest
// generator, the heel.

#include "shapes/shape_recipe.h"
#include "surface/elbow.h"

// The elbow's numbers, its gores a whole number; the part says whether
// they make an elbow.
TElbow ReadElbow(const QString& diameter, const QString& radius, const QString& angle, const QString& gores);

// EPatternRejected for an elbow that can't be made: a radius under half the
// diameter, an angle beyond 0 to 180, too few gores for the angle, options
// that are not an elbow's.
std::unique_ptr<TShapePart> ElbowPart(const TElbow& elbow, const TPatternOptions& options);

class TElbowRecipe final : public TShapeRecipe {
public:
    QString Command() const override;
    std::vector<TShapeField> Fields() const override;
    QStringList SeamPlaces() const override;
    std::vector<TShapeKind> Kinds() const override;
    QString Description() const override;
    QString NumberRefusal(const QString& key, const QString& text) const override;
    void CheckNumbers(const QMap<QString, QString>& numbers) const override;
    std::unique_ptr<TShapePart> Part(const QMap<QString, QString>& numbers, const TPatternOptions& options) const override;
    QString JobName(const QMap<QString, QString>& numbers, const TLengthUnit& unit) const override;
    QString FileStem(const QString& label, const QMap<QString, QString>& numbers) const override;
};
