// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/format_float.h"

#include "platform/format_settings.h"

#include <cstdio>
#include <string>

namespace {

// The fixed-point text of value with the given number of decimals, after
// reducing it to 15 significant digits.
QString FixedText(long double value, int decimals)
{
    // "d.dddddddddddddde+XX": 15 significant digits, correctly rounded.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14Le", value);
    const bool negative = buf[0] == '-';
    const char* p = buf + (negative ? 1 : 0);
    std::string digits;
    digits += p[0];
    digits.append(p + 2, 14);
    const int exponent = std::atoi(p + 17);  // p[16] is 'e'

    // digits[k] has the weight 10^(exponent - k). Keep those down to the
    // weight 10^-decimals.
    const int kept = exponent + 1 + decimals;
    std::string out;  // the kept digits, of weights 10^(exponent) .. 10^-decimals
    if (kept > 0) {
        out = digits.substr(0, std::min<std::size_t>(kept, digits.size()));
        out.resize(kept, '0');
        if (kept < int(digits.size()) && digits[kept] >= '5') {
            int k = kept - 1;
            while (k >= 0 && out[k] == '9')
                out[k--] = '0';
            if (k >= 0)
                ++out[k];
            else
                out.insert(out.begin(), '1');
        }
    } else if (kept == 0 && digits[0] >= '5') {
        out = "1";
    }
    // Pad on the left so that there is at least one integer digit.
    if (int(out.size()) < decimals + 1)
        out.insert(0, decimals + 1 - out.size(), '0');

    const bool allZero = out.find_first_not_of('0') == std::string::npos;
    QString text;
    if (negative && !allZero)
        text += u'-';
    const std::size_t integerDigits = out.size() - decimals;
    text += QString::fromLatin1(out.data(), qsizetype(integerDigits));
    if (decimals > 0) {
        text += FormatSettings.DecimalSeparator;
        text += QString::fromLatin1(out.data() + integerDigits, decimals);
    }
    return text;
}

[[noreturn]] void BadFormat(const QString& format)
{
    throw EConvertError(QStringLiteral("書式 '%1' が無効か引数と適合しません").arg(format));
}

}  // namespace

QString Format(const QString& format, Extended value)
{
    QString result;
    bool used = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%') {
            result += c;
            continue;
        }
        if (++i < format.size() && format[i] == u'%') {
            result += u'%';
            continue;
        }
        qsizetype width = 0;
        while (i < format.size() && format[i].isDigit())
            width = width * 10 + format[i++].digitValue();
        int decimals = 6;
        if (i < format.size() && format[i] == u'.') {
            decimals = 0;
            while (++i < format.size() && format[i].isDigit())
                decimals = std::min(decimals * 10 + format[i].digitValue(), 18);
        }
        if (used || i >= format.size() || (format[i] != u'f' && format[i] != u'F'))
            BadFormat(format);
        used = true;
        const QString number = FixedText(value.Value(), decimals);
        result += number.rightJustified(width, u' ');
    }
    if (!used)
        BadFormat(format);
    return result;
}
