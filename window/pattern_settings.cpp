// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_settings.h"

#include <QSettings>

namespace {
// The user's settings file of the program, at the pattern's group.
class TPatternStore : public QSettings {
public:
    TPatternStore() : QSettings(QStringLiteral("KarvelP"), QStringLiteral("KarvelP")) { beginGroup(QStringLiteral("pattern")); }
};
}  // namespace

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
        choices[option.Key] = RefusalOf(option.Key, text).isEmpty() ? text : option.Default;
    }
    return choices;
}

void StorePatternChoices(const TPatternChoices& choices)
{
    TPatternStore settings;
    for (const TPatternOption& option : PatternOptionTable())
        if (!option.ShapeMeasure)
            settings.setValue(option.Key, choices.value(option.Key, option.Default));
}

QString RefusalOf(const QString& key, const QString& text)
{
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
