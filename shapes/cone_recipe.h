// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cone family: a truncated cone typed by its top and bottom diameters
// and height, a cylinder where they agree, the cone turned over where the
// top is the larger; with an offset of the top's centre, an eccentric cone,
// and with ends cut by sloping planes, a sloped cone or a mitred pipe, each
// developed exactly (surface/eccentric.h).

#include "shapes/shape_recipe.h"
#include "surface/frustum.h"

// The cone's numbers, each at least 0, not both diameters 0, the height
// above 0. A top that is not smaller than the bottom is taken: a cylinder or
// the cone turned over.
TFrustum ReadCone(const QString& top, const QString& bottom, const QString& height);

// The part of a cone already read. Raises the platform's errors of the
// arithmetic (EOverflow) and EPatternRejected for a part that can't be made
// as asked: a thickness that leaves no middle surface or meets a height of
// 0, an end's plane that cuts the other end or the apex.
std::unique_ptr<TShapePart> ConePart(const TFrustum& cone, const TPatternOptions& options);

// A print job's name for the cone.
QString ConeJobName(const TFrustum& cone, const TLengthUnit& unit);

class TConeRecipe final : public TShapeRecipe {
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
