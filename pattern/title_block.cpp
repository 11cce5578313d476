// SPDX-License-Identifier: GPL-3.0-or-later
#include "pattern/title_block.h"

#include <QDate>

namespace {
// An option's label in both languages: "板厚 sheet thickness".
QString Named(const QString& key)
{
    const TPatternOption& option = PatternOption(key);
    const QString english = option.English.startsWith(u"the ") ? option.English.mid(4) : option.English;
    return option.Label + u' ' + english;
}
}  // namespace

QStringList TitleBlockLines(const QString& shape, const QStringList& dimensions, const TPatternOptions& options)
{
    const TLengthUnit& unit = options.Unit;
    QStringList changes;
    if (options.Thickness > 0)
        changes << QStringLiteral("%1 %2（%3）").arg(Named(QStringLiteral("thickness")), unit.Given(options.Thickness),
                                                     SurfaceNameOf(options.Measured).Label);
    if (options.Pieces > 1)
        changes << Named(QStringLiteral("pieces")) + u' ' + QString::number(options.Pieces);
    if (options.TabWidth > 0)
        changes << Named(QStringLiteral("seam")) + u' ' + unit.Given(options.TabWidth);
    if (options.Offset > 0)
        changes << Named(QStringLiteral("offset")) + u' ' + unit.Given(options.Offset);
    for (const auto& [key, slope] : {std::pair{"top-slope", options.TopSlope}, std::pair{"bottom-slope", options.BottomSlope}})
        if (slope != 0)
            changes << Named(QString::fromLatin1(key)) + u' ' + QString::number(slope, 'g', 15) + QStringLiteral("°");
    QStringList lines{QStringLiteral("図面名 drawing: ") + (options.Title.isEmpty() ? shape : options.Title)};
    if (!options.Title.isEmpty())
        lines << QStringLiteral("形 shape: ") + shape;
    lines << QStringLiteral("寸法 dimensions: ") + dimensions.join(QStringLiteral("、"));
    if (!changes.isEmpty())
        lines << QStringLiteral("設定 options: ") + changes.join(QStringLiteral("、"));
    QString made = QStringLiteral("作成 made with: KarvelP " KARVEL_VERSION);
    if (!qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH"))
        made += QStringLiteral("、") + QDate::currentDate().toString(Qt::ISODate);
    lines << made;
    return lines;
}
