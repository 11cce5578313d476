// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/typed_numbers.h"

#include "platform/extended.h"
#include "platform/text_to_float.h"

#include <QRegularExpression>
#include <cmath>

QString TypedNumberText(const QString& text)
{
    // NFKC turns １, ．, －, ｘ and the ideographic space into 1, ., -, x and a
    // space; the ideographic full stop is a full stop only to a person.
    return text.normalized(QString::NormalizationForm_KC).replace(u'。', u'.');
}

namespace {
// Rounded to a hundred-thousandth of a millimetre, which keeps what a shop
// measures and reads back as typed after a unit and back again (600 mm,
// 23.6220472 in, 600 mm).
QString Converted(const QString& number, const TLengthUnit& from, const TLengthUnit& to)
{
    const int decimals = 5 + int(std::ceil(std::log10(to.Millimetres)));
    QString text = QString::number(StoreDouble(StrToFloat(number)) * from.Millimetres / to.Millimetres, 'f', decimals);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text == u"-0" ? QStringLiteral("0") : text;
}
}  // namespace

QString LengthTextIn(const QString& text, const TLengthUnit& from, const TLengthUnit& to)
{
    try {
        return Converted(text, from, to);
    } catch (const Exception&) {
    }
    // A stock sheet's sides; a paper's name is the same paper in any unit.
    static const QRegularExpression sheet(QStringLiteral("^\\s*(\\S+?)\\s*([xX×])\\s*(\\S+?)\\s*$"));
    const QRegularExpressionMatch sides = sheet.match(text);
    if (sides.hasMatch()) {
        try {
            return Converted(sides.captured(1), from, to) + sides.captured(2) + Converted(sides.captured(3), from, to);
        } catch (const Exception&) {
        }
    }
    return text;
}
