/*
 * Holds the one table of pattern options and walks it to make the defaults, the stored choices and
 * the TPatternOptions. A choice stays text all the way from the settings file until
 * PatternOptionsFrom() hands it to its entry's Apply. The folder and filter of the last saved
 * pattern live in the same settings group, so no entry may use those two words as its key.
 */
#include "app/pattern_settings.h"

#include "pattern/paper_names.h"
#include "platform/extended.h"
#include "platform/text_to_float.h"

#include <QSettings>

namespace {
// The user's settings file of the program, at the pattern's group.
class TPatternStore : public QSettings {
public:
    // Every key used through this class falls under "pattern/". Each function opens its own store,
    // and what it has set is written out at the latest when that store is destroyed.
    TPatternStore() : QSettings(QStringLiteral("KarvelP"), QStringLiteral("KarvelP")) { beginGroup(QStringLiteral("pattern")); }
};

// A pattern cut into up to two dozen pieces.
QStringList PieceCounts()
{
    QStringList counts;
    for (int n = 1; n <= 24; ++n)
        counts << QString::number(n);
    return counts;
}
}  // namespace

const std::vector<TPatternSetting>& PatternSettings()
{
    // Built on the first call and shared afterwards, so the reference stays valid. The order is
    // that of the dialog's rows and of the Apply calls: with both lengths unreadable, the seam
    // raises first. The unit and measured entries dereference the result of a lookup by name, so
    // each text offered in their Choices must be one the lookup knows.
    static const std::vector<TPatternSetting> settings = {
        {QStringLiteral("unit"), QStringLiteral("単位"), TSettingKind::Choice,
         {QStringLiteral("mm"), QStringLiteral("cm"), QStringLiteral("in")}, QStringLiteral("mm"),
         [](const QString& text, TPatternOptions& o) { o.Unit = *LengthUnitNamed(text); }},
        {QStringLiteral("paper"), QStringLiteral("用紙"), TSettingKind::Choice,
         PaperNames(), QStringLiteral("A4"),
         [](const QString& text, TPatternOptions& o) { o.Paper = text; }},
        {QStringLiteral("seam"), QStringLiteral("のりしろの幅（0 でなし）"), TSettingKind::Number, {}, QStringLiteral("0"),
         [](const QString& text, TPatternOptions& o) { o.Seam = StoreDouble(StrToFloat(text)); }},
        {QStringLiteral("cutOnly"), QStringLiteral("切る線だけ"), TSettingKind::Flag,
         {QStringLiteral("false"), QStringLiteral("true")}, QStringLiteral("false"),
         [](const QString& text, TPatternOptions& o) { o.CutOnly = text == u"true"; }},
        {QStringLiteral("thickness"), QStringLiteral("板厚（0 でなし）"), TSettingKind::Number, {}, QStringLiteral("0"),
         [](const QString& text, TPatternOptions& o) { o.Thickness = StoreDouble(StrToFloat(text)); }},
        {QStringLiteral("measured"), QStringLiteral("直径を測った面"), TSettingKind::Choice,
         {QStringLiteral("mean"), QStringLiteral("inside"), QStringLiteral("outside")}, QStringLiteral("mean"),
         [](const QString& text, TPatternOptions& o) { o.Measured = *MeasuredSurfaceNamed(text); }},
        {QStringLiteral("pieces"), QStringLiteral("片の数"), TSettingKind::Choice, PieceCounts(), QStringLiteral("1"),
         [](const QString& text, TPatternOptions& o) { o.Pieces = text.toInt(); }},
    };
    return settings;
}

TPatternChoices DefaultPatternChoices()
{
    TPatternChoices choices;
    for (const TPatternSetting& setting : PatternSettings())
        choices[setting.Key] = setting.Default;
    return choices;
}

TPatternChoices LoadPatternChoices()
{
    TPatternStore settings;
    TPatternChoices choices;
    for (const TPatternSetting& setting : PatternSettings()) {
        const QString text = settings.value(setting.Key, setting.Default).toString();
        // Only entries with a list are checked here. A stored flag of "yes" becomes "false", while
        // a stored seam of "abc" is returned as it is and raises later, in PatternOptionsFrom().
        choices[setting.Key] = setting.Choices.isEmpty() || setting.Choices.contains(text) ? text : setting.Default;
    }
    return choices;
}

void StorePatternChoices(const TPatternChoices& choices)
{
    TPatternStore settings;
    // Walks the table rather than the map: a key the table lacks is not written, and one missing
    // from choices is stored as its default.
    for (const TPatternSetting& setting : PatternSettings())
        settings.setValue(setting.Key, choices.value(setting.Key, setting.Default));
}

TPatternOptions PatternOptionsFrom(const TPatternChoices& choices)
{
    // Options without an entry in the table keep the values they are constructed with. If an Apply
    // raises, the half-filled object is lost and the caller gets none.
    TPatternOptions options;
    for (const TPatternSetting& setting : PatternSettings())
        setting.Apply(choices.value(setting.Key, setting.Default), options);
    return options;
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
