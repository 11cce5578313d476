// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The part a pattern is made of, in space, as the pattern window pictures
// it, with every number typed drawn on it as a dimension. Lengths are in the
// pattern's unit; x is the offset's direction (the slopes rise towards it),
// z is up, the bottom's centre at the origin, an elbow's the first gore's
// bottom end (surface/elbow.h).
//
//        top (E, 0, H)            A diameter lies along y across its end's
//        .---+---.                centre: the horizontal section's chord,
//       /    :    \               which lies in the end's plane however it
//      /     :     \              slopes. The height stands beside the part
//     '------+------'             on the +x side, the offset at the top's
//      bottom (0, 0, 0)           level, a slope on its rising side.
//
// The part is drawn as typed, on the surface the diameters were measured
// on: the middle of a sheet's thickness, which the pattern is laid on, would
// move each drawn diameter off the number its dimension names.

#include "shapes/shape_registry.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <vector>

// A cone, pipe or gore: its two edges at the same points round it, closed
// loops, so that the i-th points of both lie on one generator.
struct TPartBody {
    std::vector<QVector3D> Bottom, Top;
};

struct TPartDimension {
    QString Key;   // the field's key, or the report's row's
    QString Text;  // its name, value and unit
    std::vector<std::vector<QVector3D>> Lines;
    struct TArrow {
        QVector3D Tip, Behind;  // the arrowhead points from Behind to Tip
    };
    std::vector<TArrow> Arrows;
    QVector3D Anchor;  // the text is set as near this as it can be read
};

struct TPartModel {
    std::vector<TPartBody> Bodies;
    std::vector<int> Generators;  // the points round each body whose generators are drawn
    std::vector<std::vector<QVector3D>> References;  // axes and centrelines, dashed
    std::vector<TPartDimension> Dimensions;
    QStringList Notes;  // said under the picture
};

// The part of kind from its fields' texts and the options the pattern was
// made with (PrepareShape's), its report's rows for the lengths it derives.
// ASSUMPTION: PrepareShape made a pattern of these.
TPartModel PartModel(const TShapeKind& kind, const QMap<QString, QString>& texts, const TPreparedPattern& pattern,
                     const TPatternOptions& options);
