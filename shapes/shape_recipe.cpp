// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/shape_recipe.h"

#include "platform/extended.h"
#include "platform/text_to_float.h"
#include "shapes/shape_registry.h"

#include <QLocale>
#include <algorithm>
#include <numbers>

// Supplies what the shape families share: bend lines, the test for a seam that is a point, file
// names, and the rule that a number be above 0. BendLinesAt does the spacing and asks its callback
// for the lengths at each turn; BendLinesOn is that callback for a developed cone.
// AboveZeroRefusal and CheckAboveZero apply one rule in the same words, the first returning them
// for one field, the second raising them.
std::vector<TBendLine> BendLinesAt(int count, const std::function<TGeneratorFacts(double)>& lineAt)
{
    std::vector<TBendLine> lines;
    for (int i = 1; i <= count; ++i) {
        // Half a share in: a count of 4 gives turns of 0.125, 0.375, 0.625 and 0.875, or 45°,
        // 135°, 225° and 315°, so no line falls on the seam.
        const double turn = (i - 0.5) / count;
        const TGeneratorFacts g = lineAt(turn);
        lines.push_back({i, 360 * turn, g.Length, g.AlongBottom, g.AlongTop});
    }
    return lines;
}

std::vector<TBendLine> BendLinesOn(const TEccentricCone& drawn, bool seamLong, double mm, int count)
{
    const double seam = drawn.Seam(seamLong);
    return BendLinesAt(count, [&](double turn) {
        // An angle in radians counted on from the seam's own. The lengths come out in millimetres
        // and are divided by mm: 254 with mm 25.4 gives 10.
        const double p = seam + 2 * std::numbers::pi * turn;
        return TGeneratorFacts{drawn.GeneratorLength(p) / mm, drawn.EdgeLength(seam, p, false) / mm,
                               drawn.EdgeLength(seam, p, true) / mm};
    });
}

bool SeamIsPoint(const TEccentricCone& drawn, bool seamLong, const QString& seamKey)
{
    // The shortest generator is measured whichever seam was asked for: if even that one has
    // length, the ends meet nowhere and either seam will do.
    if (drawn.GeneratorLength(drawn.Seam(false)) > kPointSeam)
        return false;
    if (seamLong)
        throw EPatternRejected(QStringLiteral("上下の辺が一点で出会うので、継ぎ目をそこ以外に置くと型紙が二つに分かれます。"
                                              "継ぎ目を最も短い母線にしてください。The ends meet at a point: a seam elsewhere "
                                              "would cut the pattern in two there; put the seam on the shortest generator"),
                               seamKey);
    return true;
}

QString CurvedEdgesNote()
{
    return QStringLiteral("展開図の曲がった辺は円弧をつないだ曲線です。The pattern's curved edges are made of arcs.");
}

QString SeamPointNote()
{
    return QStringLiteral("継ぎ目では上下の辺が一点で出会うので、継ぎ目の辺はありません。The ends meet at the seam: "
                          "it is a point, not an edge.");
}

QStringList TShapeRecipe::Numbers() const
{
    QStringList keys;
    for (const TShapeField& field : Fields())
        keys << field.Key;
    return keys;
}

QString TShapeRecipe::FileStem(const QString& label, const QMap<QString, QString>& numbers) const
{
    QStringList texts;
    // A key without a text keeps its place as an empty one, as in "300××900".
    for (const QString& key : Numbers())
        texts << numbers.value(key);
    return PatternFileStem(label, texts);
}

// The shared label is looked up even when the shape has its own, so key must be a known field
// either way.
QString TShapeKind::LabelOf(const QString& key) const { return Labels.value(key, ShapeField(key).Label); }

QString PatternFileStem(const QString& shape, const QStringList& numbers)
{
    QStringList trimmed;
    for (const QString& number : numbers)
        trimmed << number.trimmed();
    return shape + u' ' + trimmed.join(u'×');
}

QString ShortestText(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

double TypedNumber(const QString& text) { return StoreDouble(StrToFloat(text)); }

QString AboveZero(const QString& label, const QString& english)
{
    // Only the first letter is raised: "width" gives "Width must be above 0".
    return QStringLiteral("%1は 0 より大きくしてください。%2 must be above 0").arg(label, english.left(1).toUpper() + english.mid(1));
}

QString AboveZeroRefusal(const std::vector<TShapeField>& fields, const QString& key, const QString& text)
{
    try {
        // Written as "not above 0" so that a NaN would be refused too. A key that is not among the
        // fields falls through to the empty answer.
        if (!(TypedNumber(text) > 0))
            for (const TShapeField& field : fields)
                if (field.Key == key)
                    return AboveZero(field.Label, field.English);
    } catch (const Exception& refused) {
        return refused.Message();
    }
    return {};
}

void CheckAboveZero(const std::vector<TShapeField>& fields, const QMap<QString, QString>& numbers)
{
    for (const TShapeField& field : fields)
        if (!(TypedNumber(numbers.value(field.Key)) > 0))
            throw EPatternRejected(AboveZero(field.Label, field.English));
}
