// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shape families a pattern is made of, one row each: the command line's
// subcommands and help, the window's shapes and fields, the settings and
// the JSON's shape all come from here. karvel-net and the pattern window
// read a shape's numbers the same way, in the same words: the window's
// conversion (its errors for a text that is no number), then the family's
// rules, refused with EPatternRejected.

#include "shapes/branch_recipe.h"
#include "shapes/cone_recipe.h"
#include "shapes/elbow_recipe.h"
#include "shapes/prepare.h"
#include "shapes/transition_recipe.h"

#include <QMap>
#include <QString>
#include <vector>

// Every family, the cone first, the default.
const std::vector<const TShapeRecipe*>& ShapeRecipes();
// The family of a command line's first word; nothing for a word that is none.
const TShapeRecipe* ShapeRecipeCommanded(const QString& word);

// The shapes the window offers, every family's, the truncated cone first.
const std::vector<TShapeKind>& ShapeKinds();
const TShapeKind* ShapeKindNamed(const QString& name);

// Every field of every shape once, in the order the window shows them:
// every family's numbers, then the options of the table they take as
// measures.
const std::vector<TShapeField>& ShapeFields();
const TShapeField& ShapeField(const QString& key);

// Why text can't be that number of a shape (a field that is no option of
// the table) on its own, in the words the family refuses it with; empty
// when it can.
QString ShapeNumberRefusal(const QString& key, const QString& text);

// The pattern of a shape from its fields' texts by key. The options of the
// shape are set from them, or to their defaults where the shape has none,
// and so are the options it doesn't use: options comes back as the files
// are to be written with it. Raises what the family's Part, SetPatternOption
// and PreparePart raise.
TPreparedPattern PrepareShape(const TShapeKind& kind, const QMap<QString, QString>& texts, TPatternOptions& options);
