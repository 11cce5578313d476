// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/subcommands.h"

#include "shapes/shape_registry.h"

#include <algorithm>

namespace {
// "三つ", "three": how many numbers a shape takes, in words.
QString CountWords(int count)
{
    // Both tables are indexed by count - 1 without a check, so count must be 1 to 9; a shape with
    // more fields needs more words in both.
    static const char* const japanese[] = {"一つ", "二つ", "三つ", "四つ", "五つ", "六つ", "七つ", "八つ", "九つ"};
    static const char* const english[] = {"one number is", "two numbers are", "three numbers are", "four numbers are",
                                          "five numbers are", "six numbers are", "seven numbers are", "eight numbers are",
                                          "nine numbers are"};
    return QString::fromUtf8(japanese[count - 1]) + QStringLiteral("要ります: ") + QString::fromUtf8(english[count - 1]) +
           QStringLiteral(" needed");
}

TSubcommand SubcommandOf(const TShapeRecipe& recipe)
{
    QStringList labels, names;
    for (const TShapeField& field : recipe.Fields()) {
        // Keeps the part of the label before its first space.
        labels << field.Label.section(u' ', 0, 0);
        // A key such as "top-width" becomes TOP_WIDTH.
        names << field.Key.toUpper().replace(u'-', u'_');
    }
    const QString word = recipe.Command();
    const QString shape = word.isEmpty() ? QString() : recipe.Kinds().front().Label + QStringLiteral("には");
    // The %1 stays in the refusal for the caller to fill with the count given.
    return {word, int(names.size()), (labels + names).join(u' '), recipe.Description(),
            shape + QStringLiteral("数値が") + CountWords(int(names.size())) + QStringLiteral(", %1 given"),
            [&recipe](const QStringList& numbers) -> TPatternMaker {
                QMap<QString, QString> texts;
                const QStringList keys = recipe.Numbers();
                // Pairs numbers with keys by position, so the list must hold at least as many
                // entries as there are keys, in the recipe's order.
                for (qsizetype i = 0; i < keys.size(); ++i)
                    texts[keys[i]] = numbers[i];
                // Checked while reading, so bad numbers raise before a maker exists.
                recipe.CheckNumbers(texts);
                // The texts are copied because the maker outlives this call; the recipe is held by
                // reference and must outlive the maker.
                return [&recipe, texts](const TPatternOptions& options) {
                    return PreparePart(*recipe.Part(texts, options), options);
                };
            }};
}
}  // namespace

const std::vector<TSubcommand>& Subcommands()
{
    static const std::vector<TSubcommand> commands = [] {
        std::vector<TSubcommand> all;
        // Keeps the registry's order, on which the default depends: the first row is the fallback
        // of the lookup below.
        for (const TShapeRecipe* recipe : ShapeRecipes())
            all.push_back(SubcommandOf(*recipe));
        return all;
    }();
    return commands;
}

const TSubcommand& SubcommandOf(const QStringList& inputs)
{
    const auto& commands = Subcommands();
    const auto named = std::find_if(commands.begin(), commands.end(), [&](const TSubcommand& c) {
        return !c.Word.isEmpty() && !inputs.isEmpty() && inputs.front() == c.Word;
    });
    // An unknown first word also ends at the default row, where it counts as one of the numbers.
    return named == commands.end() ? commands.front() : *named;
}
