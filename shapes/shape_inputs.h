// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shapes a pattern is made of and their numbers as a person types them:
// a cone's top, bottom and height, an eccentric cone's and a sloped cone's
// options of the shape, an elbow's diameter, bend radius, angle and gores.
// karvel-net and the pattern window read them the same way, in the same
// words: the window's conversion (its errors for a text that is no number),
// then the rules, refused with EPatternRejected.

#include "surface/elbow.h"
#include "surface/frustum.h"
#include "shapes/prepare.h"
#include "pattern/pattern_options.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

// The cone's numbers, each at least 0, not both diameters 0, the height
// above 0. A top that is not smaller than the bottom is taken: a cylinder or
// the cone turned over.
TFrustum ReadCone(const QString& top, const QString& bottom, const QString& height);

// The elbow's numbers, its gores a whole number; PrepareElbow says whether
// they make an elbow.
TElbow ReadElbow(const QString& diameter, const QString& radius, const QString& angle, const QString& gores);

// One number of a shape.
struct TShapeField {
    QString Key;    // the settings' key, the window's object name
    QString Label;
    QString Unit;   // empty: the pattern's unit; "度" for an angle; "-": none
    QString Default;  // none for the cone's three, which the window takes from its main window
};

// A shape the window makes and the numbers it asks for, in their order.
struct TShapeKind {
    QString Name;   // as kept in the settings
    QString Label;
    QStringList Fields;
    bool Elbow = false;
    // Options of the table that don't apply: the window disables them and
    // the pattern takes their defaults.
    QStringList Unused;
    // The places its seam can take (the choices of --seam-at), the shortest
    // generator's first: a cone's generators, an elbow's throat and heel.
    QStringList SeamPlaces;
};
const std::vector<TShapeKind>& ShapeKinds();  // the truncated cone first, the default
const TShapeKind* ShapeKindNamed(const QString& name);

// Every field of every shape once, in the order the window shows them.
const std::vector<TShapeField>& ShapeFields();
const TShapeField& ShapeField(const QString& key);

// Why text can't be that number of a cone or an elbow (a field that is no
// option of the table) on its own, in the words ReadCone and ReadElbow
// refuse it with; empty when it can.
QString ShapeNumberRefusal(const QString& key, const QString& text);

// The pattern of a shape from its fields' texts by key. The options of the
// shape are set from them, or to their defaults where the shape has none,
// and so are the options it doesn't use: options comes back as the files
// are to be written with it. Raises what ReadCone, ReadElbow, SetPatternOption,
// PreparePattern and PrepareElbow raise.
TPreparedPattern PrepareShape(const TShapeKind& kind, const QMap<QString, QString>& texts, TPatternOptions& options);
