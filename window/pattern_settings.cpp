// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/pattern_settings.h"

#include <QSettings>
#include <algorithm>

namespace {
// The user's settings file of the program, at the pattern's group.
class TPatternStore : public QSettings {
public:
    // Keeps the pattern window's choices, shape, numbers, geometry and last place of saving in one
    // group of the settings, and words the pattern's refusals for the window. Choices and numbers
    // stay texts throughout. The storing functions check nothing; loading asks RefusalOf about
    // each option and number, and replaces a refused option by its default or leaves a refused
    // number out. RefusalOf gets its answer from the pattern's own parsing and rewords it.
    TPatternStore() : QSettings(QStringLiteral("KarvelP"), QStringLiteral("KarvelP")) { beginGroup(QStringLiteral("pattern")); }
};

const QString kShapeKey = QStringLiteral("shape");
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
        // The default given to value() covers a missing key; RefusalOf below covers a text that is
        // there but can't be taken, as after an edit by hand.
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

QString LoadShapeName()
{
    const QString shape = TPatternStore().value(kShapeKey).toString();
    // The window looks this name up in its list of shapes and then reads the kind found, so a name
    // without a kind mustn't get through.
    return ShapeKindNamed(shape) ? shape : ShapeKinds().front().Name;
}

void StoreShapeName(const QString& name) { TPatternStore().setValue(kShapeKey, name); }

QMap<QString, QString> LoadShapeNumbers(const TShapeKind& kind)
{
    TPatternStore settings;
    settings.beginGroup(kind.Name);
    QMap<QString, QString> texts;
    for (const QString& key : kind.Fields) {
        const QString text = settings.value(key).toString();
        // A missing key reads as an empty text, so contains() is asked too and the answer doesn't
        // hang on whether empty is refused for that key.
        if (settings.contains(key) && RefusalOf(key, text).isEmpty())
            texts[key] = text;
    }
    return texts;
}

void StoreShapeNumbers(const TShapeKind& kind, const QMap<QString, QString>& texts)
{
    TPatternStore settings;
    settings.beginGroup(kind.Name);
    // A key without a text is passed over, so what the settings held for it stays.
    for (const QString& key : kind.Fields)
        if (texts.contains(key))
            settings.setValue(key, texts[key]);
}

namespace {
// The pattern's own words for why text can't be the field of key.
QString CoreRefusal(const QString& key, const QString& text)
{
    const auto& table = PatternOptionTable();
    // A key outside the options' table is taken as a shape's number. One in the table is tried on
    // options that are thrown away, and the exception's message is the answer.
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
}  // namespace

QString RefusalOf(const QString& key, const QString& text)
{
    // Asked before looking for an empty text, because an empty field is wrong only where the
    // pattern refuses it.
    const QString refusal = CoreRefusal(key, text);
    if (refusal.isEmpty())
        return {};
    if (text.trimmed().isEmpty())
        return QStringLiteral("数を入れてください。");
    // The conversion's words are a programmer's.
    if (refusal == EConvertError::NotAFloat(text).Message())
        return QStringLiteral("「%1」は数ではありません。数字で入れてください。").arg(text);
    return JapanesePart(refusal);
}

// Cuts after the first 。 with an ASCII letter directly behind it: 「大きすぎます。Too large.」 gives
// 「大きすぎます。」. A 。 before Japanese text, a space or the end cuts nothing, and a message without such
// a place comes back whole.
QString JapanesePart(const QString& message)
{
    // The window's texts reach here with 。 read as a full stop (TypedNumberText).
    for (qsizetype i = 0; i + 1 < message.size(); ++i)
        if (message[i] == u'。' && message[i + 1].unicode() < 0x80 && message[i + 1].isLetter())
            return message.left(i + 1);
    return message;
}

QString RefusalText(const EPatternRejected& rejected)
{
    const QString message = JapanesePart(rejected.Message());
    if (rejected.Option().isEmpty())
        return message;
    return QStringLiteral("型紙の設定「%1」: %2").arg(PatternOption(rejected.Option()).Label, message);
}

QByteArray LoadPatternWindowGeometry() { return TPatternStore().value(QStringLiteral("geometry")).toByteArray(); }

void StorePatternWindowGeometry(const QByteArray& geometry)
{
    TPatternStore().setValue(QStringLiteral("geometry"), geometry);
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
