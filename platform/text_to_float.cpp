// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_to_float.h"

#include "platform/format_settings.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

// Checks typed text against the number grammar and converts it. StrToFloat walks the text once
// from left to right, copying what it accepts into a numeral with a plain point, and
// CLocaleStrtold then turns that numeral into a value. The grammar is settled before strtold sees
// anything, so neither the user's separator nor the process locale affects the conversion.
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// strtold in the C locale, whatever locale the process runs in.
long double CLocaleStrtold(const std::string& s, bool& outOfRange)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    errno = 0;
    const long double v = strtold_l(s.c_str(), nullptr, cLocale);
    // strtold sets ERANGE for results too small as well as too large. Asking for an infinity too
    // refuses 1e4999 but lets 1e-4999 through as zero.
    outOfRange = errno == ERANGE && std::isinf(v);
    return v;
}

}  // namespace

Extended StrToFloat(const QString& text)
{
    const auto invalid = [&] { return EConvertError::NotAFloat(text); };
    const QChar separator = FormatSettings.DecimalSeparator;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;

    // The parts are copied into a plain C-locale numeral for strtold, which
    // rounds correctly to the extended format.
    std::string numeral;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        numeral += char(text[i++].unicode());

    bool anyDigit = false;
    bool seenSeparator = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) {
            numeral += char(c.unicode());
            anyDigit = true;
        } else if (c == separator && !seenSeparator) {
            numeral += '.';
            seenSeparator = true;
        } else {
            break;
        }
    }
    if (!anyDigit && !seenSeparator)
        throw invalid();
    if (!anyDigit)
        numeral += '0';  // a lone separator reads as 0

    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            negative = text[i++] == u'-';
        int exponent = 0;
        for (; i < n && IsDigit(text[i]); ++i) {
            // Checked before the next digit is added, so exponent can't overflow: 499 may still
            // grow to 4999, while 500 takes no further digit.
            if (exponent >= 500)
                throw invalid();
            exponent = exponent * 10 + (text[i].unicode() - u'0');
        }
        numeral += 'e';
        numeral += negative ? '-' : '+';
        // Without digits after the E the exponent is still 0, so "2E" becomes 2e+0.
        numeral += std::to_string(exponent);
    }

    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        throw invalid();

    bool outOfRange = false;
    const long double value = CLocaleStrtold(numeral, outOfRange);
    if (outOfRange)
        throw invalid();
    return Extended(value);
}
