// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/title_block.h"

#include <QDate>

namespace {
// An option's label in the language: "板厚 sheet thickness" in both.
QString Named(const QString& key, TLanguage language)
{
    const TPatternOption& option = PatternOption(key);
    // A leading article reads badly in a label, so "the sheet thickness" loses its first four
    // characters and becomes "sheet thickness".
    const QString english = option.English.startsWith(u"the ") ? option.English.mid(4) : option.English;
    return InLanguage(language, option.Label, english);
}

// A dimension as typed, "上面の直径 top 100 mm": its Japanese label, its
// English word and its value, with the one word the language leaves out.
QString Dimension(const QString& typed, TLanguage language)
{
    const QStringList words = typed.split(u' ');
    if (language == TLanguage::Both || words.size() < 3)
        return typed;
    QStringList kept = words;
    // Word 0 is the Japanese label and word 1 the English one, so neither may contain a space.
    // From "上面の直径 top 100 mm" Japanese drops "top" and English drops "上面の直径"; the value and unit
    // stay.
    kept.removeAt(language == TLanguage::Japanese ? 1 : 0);
    return kept.join(u' ');
}

// What the pattern is of, "円錐台の展開図　Development of a truncated cone", in the language.
QString Shape(const QString& shape, TLanguage language)
{
    // The two halves are parted by a full-width space, not the ordinary one, which also occurs
    // inside the English half.
    const qsizetype space = shape.indexOf(QStringLiteral("　"));
    if (language == TLanguage::Both || space < 0)
        return shape;
    return language == TLanguage::Japanese ? shape.left(space) : shape.mid(space + 1);
}
}  // namespace

// The lines come in a fixed order: name, shape, dimensions, options, origin. The shape has its own
// line only when a title was given, since otherwise it already stands as the name. The options
// line appears only if some setting was gathered in changes, so the block has three to five lines.
QStringList TitleBlockLines(const QString& shape, const QStringList& dimensions, const TPatternOptions& options)
{
    const TLengthUnit& unit = options.Unit;
    const TLanguage language = options.Language;
    const auto say = [&](const char* ja, const char* en) {
        return InLanguage(language, QString::fromUtf8(ja), QString::fromUtf8(en)) + QStringLiteral(": ");
    };
    const QString comma = language == TLanguage::English ? QStringLiteral(", ") : QStringLiteral("、");
    QStringList changes;
    if (options.Thickness > 0) {
        const TSurfaceName& surface = SurfaceNameOf(options.Measured);
        const QString measured = language == TLanguage::English ? QStringLiteral(" (%1)").arg(surface.Name)
                                                                 : QStringLiteral("（%1）").arg(surface.Label);
        changes << Named(QStringLiteral("thickness"), language) + u' ' + unit.Given(options.Thickness) + measured;
    }
    if (options.Pieces > 1)
        changes << Named(QStringLiteral("pieces"), language) + u' ' + QString::number(options.Pieces);
    const TJoin join = options.JoinOf();
    // A tab is named by its width option alone; any other join is named as a join, followed by its
    // kind and then its width. A join of width 0 is not mentioned.
    if (join.Width > 0 && join.Kind == TJoinKind::Tab) {
        changes << Named(join.WidthKey, language) + u' ' + unit.Given(join.Width);
    } else if (join.Width > 0) {
        const TPatternOption& kinds = PatternOption(QStringLiteral("join"));
        // The kind's number indexes both lists, so Choices and ChoiceLabels must keep the order of
        // TJoinKind.
        changes << Named(kinds.Key, language) + u' ' +
                       InLanguage(language, kinds.ChoiceLabels[int(join.Kind)], kinds.Choices[int(join.Kind)]) + u' ' +
                       unit.Given(join.Width);
    }
    if (join.NotchDepth > 0)
        changes << Named(QStringLiteral("notches"), language) + u' ' + unit.Given(join.NotchDepth);
    // Once OffsetY is set both offsets are written, even when Offset is 0, because a single number
    // is read as Offset.
    if (options.OffsetY != 0)
        changes << Named(QStringLiteral("offset"), language) + u' ' + unit.Given(options.Offset) + QStringLiteral(", ") +
                       unit.Given(options.OffsetY);
    else if (options.Offset != 0)
        changes << Named(QStringLiteral("offset"), language) + u' ' + unit.Given(options.Offset);
    if (options.TurnedOver)
        changes << Named(QStringLiteral("turned-over"), language);
    // Fifteen significant digits hide binary rounding and trailing zeros: 12.5 stays "12.5", and a
    // slope summed from 0.1 and 0.2 shows as 0.3.
    for (const auto& [key, slope] : {std::pair{"top-slope", options.TopSlope}, std::pair{"bottom-slope", options.BottomSlope}})
        if (slope != 0)
            changes << Named(QString::fromLatin1(key), language) + u' ' + QString::number(slope, 'g', 15) + QStringLiteral("°");
    const QString shown = Shape(shape, language);
    QStringList lines{say("図面名", "drawing") + (options.Title.isEmpty() ? shown : options.Title)};
    if (!options.Title.isEmpty())
        lines << say("形", "shape") + shown;
    QStringList typed;
    for (const QString& dimension : dimensions)
        typed << Dimension(dimension, language);
    lines << say("寸法", "dimensions") + typed.join(comma);
    if (!changes.isEmpty())
        lines << say("設定", "options") + changes.join(comma);
    QString made = say("作成", "made with") + QStringLiteral("KarvelP " KARVEL_VERSION);
    // Only the variable's presence counts; its value is not read, so even an empty one leaves out
    // the date.
    if (!qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH"))
        made += comma + QDate::currentDate().toString(Qt::ISODate);
    lines << made;
    return lines;
}
