// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/shape_registry.h"

#include "platform/extended.h"
#include "platform/text_to_float.h"

#include <algorithm>

// Holds the one list of shape families and derives from it the window's shapes, their fields and
// the look-ups by name or key. The lists are built on first use and not changed after, so pointers
// and references into them stay valid. The order of the recipes sets the order of the kinds and
// fields, and which family answers for a key that several share. PrepareShape uses it all: it sets
// the options, has the kind's recipe make the part and passes that to PreparePart.
const std::vector<const TShapeRecipe*>& ShapeRecipes()
{
    static const TConeRecipe cone;
    static const TElbowRecipe elbow;
    static const TTransitionRecipe transition(false), hopper(true);
    static const TBranchRecipe branch;
    static const std::vector<const TShapeRecipe*> recipes = {&cone, &elbow, &transition, &hopper, &branch};
    return recipes;
}

const TShapeRecipe* ShapeRecipeCommanded(const QString& word)
{
    // A family with an empty command is passed over, so an empty word finds null and not that
    // family.
    for (const TShapeRecipe* recipe : ShapeRecipes())
        if (!recipe->Command().isEmpty() && recipe->Command() == word)
            return recipe;
    return nullptr;
}

const std::vector<TShapeKind>& ShapeKinds()
{
    static const std::vector<TShapeKind> kinds = [] {
        std::vector<TShapeKind> all;
        for (const TShapeRecipe* recipe : ShapeRecipes())
            for (const TShapeKind& kind : recipe->Kinds())
                all.push_back(kind);
        return all;
    }();
    return kinds;
}

const TShapeKind* ShapeKindNamed(const QString& name)
{
    const auto& kinds = ShapeKinds();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const TShapeKind& k) { return k.Name == name; });
    return kind == kinds.end() ? nullptr : &*kind;
}

const std::vector<TShapeField>& ShapeFields()
{
    static const std::vector<TShapeField> fields = [] {
        std::vector<TShapeField> all;
        // A field two families share (a width, a height) is one field.
        const auto add = [&](const TShapeField& field) {
            // The first to bring a key decides its label, unit and default; later ones are
            // dropped.
            if (std::none_of(all.begin(), all.end(), [&](const TShapeField& f) { return f.Key == field.Key; }))
                all.push_back(field);
        };
        // Every family's numbers, then the options they take as measures.
        for (const TShapeRecipe* recipe : ShapeRecipes())
            for (const TShapeField& field : recipe->Fields())
                add(field);
        // A second pass, so that a key which is both a family's number and an option keeps the
        // family's field.
        for (const TShapeRecipe* recipe : ShapeRecipes())
            for (const QString& key : recipe->ShapeOptions()) {
                const TPatternOption& o = PatternOption(key);
                // A choice is named, not measured: no unit.
                add({o.Key, o.Label, o.English,
                     o.Kind == TOptionKind::Angle    ? QStringLiteral("度")
                     : o.Kind == TOptionKind::Choice ? QStringLiteral("-")
                                                     : QString(),
                     o.Default});
            }
        return all;
    }();
    return fields;
}

const TShapeField& ShapeField(const QString& key)
{
    const auto& fields = ShapeFields();
    return *std::find_if(fields.begin(), fields.end(), [&](const TShapeField& f) { return f.Key == key; });
}

QString ShapeNumberRefusal(const QString& key, const QString& text)
{
    // The first family with the key answers, even if a later one has it too.
    for (const TShapeRecipe* recipe : ShapeRecipes())
        if (recipe->Numbers().contains(key))
            return recipe->NumberRefusal(key, text);
    // A key that is no family's number, such as an option's, is only tried for conversion; its
    // range is not checked here.
    try {
        StoreDouble(StrToFloat(text));
    } catch (const Exception& refused) {
        return refused.Message();
    }
    return {};
}

TPreparedPattern PrepareShape(const TShapeKind& kind, const QMap<QString, QString>& texts, TPatternOptions& options)
{
    // The options of every family are gathered, not just this kind's, so that a value left from
    // another shape is put back to its default. A key among the kind's Fields takes its text
    // instead.
    QStringList settable;
    for (const TShapeRecipe* recipe : ShapeRecipes())
        settable += recipe->ShapeOptions();
    settable += kind.Unused;
    settable.removeDuplicates();
    for (const QString& key : settable)
        SetPatternOption(options, key, kind.Fields.contains(key) ? texts.value(key) : PatternOption(key).Default);
    // The part is made from the options as just set, and lives until PreparePart has returned.
    return PreparePart(*kind.Recipe->Part(texts, options), options);
}
