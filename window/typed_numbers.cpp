// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/typed_numbers.h"

#include "platform/extended.h"
#include "platform/text_to_float.h"

#include <QRegularExpression>

QString TypedNumberText(const QString& text)
{
    // NFKC turns １, ．, －, ｘ and the ideographic space into 1, ., -, x and a
    // space; the ideographic full stop is a full stop only to a person.
    return text.normalized(QString::NormalizationForm_KC).replace(u'。', u'.');
}

namespace {
// Twelve digits keep a thousandth of a millimetre on any part a shop makes
// and read back as typed after a unit and back again (150 mm, 5.90551181102
// in, 150 mm).
QString Converted(const QString& number, double factor)
{
    return QString::number(StoreDouble(StrToFloat(number)) * factor, 'g', 12);
}
}  // namespace

QString LengthTextIn(const QString& text, const TLengthUnit& from, const TLengthUnit& to)
{
    const double factor = from.Millimetres / to.Millimetres;
    try {
        return Converted(text, factor);
    } catch (const Exception&) {
    }
    // A stock sheet's sides; a paper's name is the same paper in any unit.
    static const QRegularExpression sheet(QStringLiteral("^\\s*(\\S+?)\\s*([xX×])\\s*(\\S+?)\\s*$"));
    const QRegularExpressionMatch sides = sheet.match(text);
    if (sides.hasMatch()) {
        try {
            return Converted(sides.captured(1), factor) + sides.captured(2) + Converted(sides.captured(3), factor);
        } catch (const Exception&) {
        }
    }
    return text;
}
