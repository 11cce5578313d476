// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion against a second, independent reading of its grammar: a
// regular expression of the accepted forms, the exponent rule worked out from
// the exponent's digits, and the C library's long double parser for the
// value. Over a million generated texts both must accept the same texts and
// agree on the value to the last bit.

#include "printers.h"

#include "platform/format_settings.h"
#include "platform/text_to_float.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <random>
#include <string>

namespace {

// The accepted forms, with the point as the decimal separator.
const QRegularExpression kNumber(QStringLiteral(R"(^ *([+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]*))(?:[eE]([+-]?)([0-9]*))? *$)"));

// The value the grammar gives the text, or nothing when it rejects it.
std::optional<long double> Reference(const QString& text)
{
    const QRegularExpressionMatch m = kNumber.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Exponent digits are read while the exponent so far is below 500: the
    // text is rejected when all digits but the last already make 500 or more.
    QString digits = m.captured(3);
    if (digits.size() > 1) {
        QString allButLast = digits.left(digits.size() - 1);
        while (allButLast.startsWith(u'0'))
            allButLast.remove(0, 1);
        if (allButLast.size() > 3 || (allButLast.size() == 3 && allButLast.toInt() >= 500))
            return std::nullopt;
    }
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    std::string numeral = m.captured(1).toStdString();
    if (numeral.find_first_of("0123456789") == std::string::npos)
        return 0.0L;  // a lone separator, signed or not
    if (!digits.isEmpty())
        numeral += "e" + m.captured(2).toStdString() + digits.toStdString();
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    errno = 0;
    const long double value = strtold_l(numeral.c_str(), nullptr, cLocale);
    if (std::isinf(value))
        return std::nullopt;  // beyond the extended range
    return value;
}

std::optional<long double> Converted(const QString& text)
{
    try {
        return StrToFloat(text).Value();
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// Texts near the grammar: mostly its own characters, in runs that make both
// valid and nearly valid numbers, with an occasional stranger.
QString Generate(std::mt19937_64& random)
{
    static const char16_t kPieces[][10] = {u" ", u"  ", u"+", u"-", u".", u"e", u"E", u"0", u"00", u"1", u"5",
                                          u"9", u"49", u"499", u"500", u"4932", u"4933", u"123456789", u"\t",
                                          u",", u"x", u"５", u"\u3000", u"e-", u"e+"};
    std::uniform_int_distribution<int> count(0, 7), piece(0, int(std::size(kPieces)) - 1);
    QString text;
    for (int n = count(random); n > 0; --n)
        text += QString::fromUtf16(kPieces[piece(random)]);
    return text;
}

TEST(ConversionDifferential, AgreesWithAnIndependentReadingOfTheGrammar)
{
    std::mt19937_64 random(20261215);
    long long accepted = 0;
    constexpr int kTexts = 1'000'000;
    for (int i = 0; i < kTexts; ++i) {
        const QString text = Generate(random);
        const std::optional<long double> expected = Reference(text);
        const std::optional<long double> got = Converted(text);
        ASSERT_EQ(got.has_value(), expected.has_value()) << "text: \"" << text.toStdString() << '"';
        if (got) {
            ++accepted;
            // Bit for bit: -0 and 0 alike, as both read as zero.
            ASSERT_TRUE(*got == *expected) << "text: \"" << text.toStdString() << "\" gives " << double(*got)
                                           << " against " << double(*expected);
        }
    }
    // The generator must exercise both sides of the grammar.
    EXPECT_GT(accepted, kTexts / 20);
    EXPECT_LT(accepted, kTexts - kTexts / 20);
}

}  // namespace
