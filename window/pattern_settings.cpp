// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_settings.h"

#include <QSettings>
#include <algorithm>

namespace {
// The user's settings file of the program, at the pattern's group.
class TPatternStore : public QSettings {
public:
    // Every load and store below makes its own short-lived store, and all keys lie in this one
    // group: "folder" is kept as "pattern/folder". Options, shape numbers, the shape and the last
    // file therefore need keys that differ from one another.
    TPatternStore() : QSettings(QStringLiteral("KarvelP"), QStringLiteral("KarvelP")) { beginGroup(QStringLiteral("pattern")); }
};

const QString kShapeKey = QStringLiteral("shape");
}  // namespace

// The measures of the shape get no entry, here as in the load and store below.
TPatternChoices DefaultPatternChoices()
{
    TPatternChoices choices;
    for (const TPatternOption& option : PatternOptionTable())
        if (!option.ShapeMeasure)
            choices[option.Key] = option.Default;
    return choices;
}

TPatternChoices LoadPatternChoices()
{
    TPatternStore settings;
    TPatternChoices choices;
    for (const TPatternOption& option : PatternOptionTable()) {
        if (option.ShapeMeasure)
            continue;  // the window's cone is the one on the screen
        const QString text = settings.value(option.Key, option.Default).toString();
        // Each text is tried by itself, so one that is refused falls back to its default and the
        // others stay as kept.
        choices[option.Key] = RefusalOf(option.Key, text).isEmpty() ? text : option.Default;
    }
    return choices;
}

void StorePatternChoices(const TPatternChoices& choices)
{
    TPatternStore settings;
    // Goes by the table, not by choices: a key missing from choices is written with its default,
    // over what was kept, and a key the table doesn't know isn't written.
    for (const TPatternOption& option : PatternOptionTable())
        if (!option.ShapeMeasure)
            settings.setValue(option.Key, choices.value(option.Key, option.Default));
}

TPatternChoices LoadShapeChoices()
{
    TPatternStore settings;
    const QString shape = settings.value(kShapeKey).toString();
    // A name that belongs to no kind, or none kept yet, gives the first kind, so the caller gets a
    // shape that ShapeKindNamed can find.
    TPatternChoices choices{{kShapeKey, ShapeKindNamed(shape) ? shape : ShapeKinds().front().Name}};
    for (const TShapeField& field : ShapeFields()) {
        // A number that isn't kept gets no entry at all, not its default.
        if (!field.Kept)
            continue;
        const QString text = settings.value(field.Key, field.Default).toString();
        choices[field.Key] = RefusalOf(field.Key, text).isEmpty() ? text : field.Default;
    }
    return choices;
}

void StoreShapeChoices(const TPatternChoices& choices)
{
    TPatternStore settings;
    settings.setValue(kShapeKey, choices.value(kShapeKey));
    for (const TShapeField& field : ShapeFields())
        if (field.Kept)
            settings.setValue(field.Key, choices.value(field.Key, field.Default));
}

// A key outside the options' table is taken for a number of the shape. An option is set on a
// scratch TPatternOptions, so the test is the very setter and its message the setter's own.
// Exceptions other than EPatternRejected pass through to the caller.
QString RefusalOf(const QString& key, const QString& text)
{
    const auto& table = PatternOptionTable();
    if (std::none_of(table.begin(), table.end(), [&](const TPatternOption& o) { return o.Key == key; }))
        return ShapeNumberRefusal(key, text);
    TPatternOptions ignored;
    try {
        SetPatternOption(ignored, key, text);
    } catch (const EPatternRejected& rejected) {
        return rejected.Message();
    }
    return {};
}

QString RefusalText(const EPatternRejected& rejected)
{
    // A refusal that names no option has no label to look up, so its message stands alone.
    if (rejected.Option().isEmpty())
        return rejected.Message();
    return QStringLiteral("型紙の設定「%1」: %2").arg(PatternOption(rejected.Option()).Label, rejected.Message());
}

TLastPatternFile LoadLastPatternFile()
{
    TPatternStore settings;
    return {settings.value(QStringLiteral("folder")).toString(), settings.value(QStringLiteral("filter")).toString()};
}

void StoreLastPatternFile(const TLastPatternFile& last)
{
    TPatternStore settings;
    settings.setValue(QStringLiteral("folder"), last.Folder);
    settings.setValue(QStringLiteral("filter"), last.Filter);
}
