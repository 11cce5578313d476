// SPDX-License-Identifier: GPL-3.0-or-later
// Text-to-number conversion and number formatting.

#include "printers.h"
#include "platform/format_float.h"
#include "platform/format_settings.h"
#include "platform/text_to_float.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// Restores the decimal separator a test changed.
class SeparatorGuard {
public:
    // The initialiser saves the old separator before the body overwrites it. FormatSettings is
    // shared by the reading and the formatting tests, so a change left behind would make later
    // texts such as 224.1 fail.
    explicit SeparatorGuard(QChar separator) : FOld(FormatSettings.DecimalSeparator)
    {
        FormatSettings.DecimalSeparator = separator;
    }
    ~SeparatorGuard() { FormatSettings.DecimalSeparator = FOld; }

private:
    QChar FOld;
};

struct Accepted {
    const char* text;
    long double value;
};

TEST(StrToFloat, AcceptsTheGrammarsForms)
{
    // A missing part counts as zero: a lone point gives 0, and 1e or 1e+ gives 1 because the empty
    // exponent is 0. The two ends of the range differ: 1e-4999 underflows to an accepted 0, while
    // 1e4999 is refused in a later test.
    const Accepted cases[] = {
        {" 71.8", 71.8L},     {"224.1", 224.1L},   {"1e2", 100},        {"1E+2", 100},
        {".", 0},             {" 5 ", 5},          {"-0", 0},           {"+3", 3},
        {"1e", 1},            {"1e+", 1},          {"2.5e-1", 0.25L},   {"5.", 5},
        {".5", 0.5L},         {"-.5E1", -5},       {"1e400", 1e400L},   {"1e4931", 1e4931L},
        {"0001.2500", 1.25L}, {"1e-4999", 0},      {"  -12.5e0  ", -12.5L},
        {"1e499", 1e499L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToFloat(QString::fromUtf8(c.text)).Value(), c.value);
    }
}

// The sign is part of the numeral the value is formed from, so a negative
// zero keeps it; it compares equal to 0 and so passes wherever 0 passes.
TEST(StrToFloat, NegativeZeroReadsAsZero)
{
    // The flag is the expected sign bit. In -1e-4999 the value vanishes by underflow, yet the
    // minus survives.
    const struct {
        const char* text;
        bool negative;
    } cases[] = {
        {"-0", true}, {" -0.0 ", true}, {"-.", true}, {"-0e5", true}, {"-1e-4999", true},
        {"0", false}, {"+0", false},    {".", false}, {"1e-4999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Extended v = StrToFloat(QString::fromUtf8(c.text));
        EXPECT_EQ(v.Value(), 0);
        EXPECT_FALSE(v.Value() < 0);
        EXPECT_EQ(std::signbit(v.Value()), c.negative);
        EXPECT_EQ(std::signbit(StoreDouble(v)), c.negative) << "stored as a double";
    }
}

TEST(StrToFloat, RejectsEverythingElseNamingTheWholeText)
{
    // Only plain spaces may surround a number, so tabs, newlines and the wide space are refused,
    // as are digits outside ASCII. 1e5000 fails by its unread last 0, because reading stops once
    // the exponent has reached 500; 1e4999 is read whole and fails by its size.
    const char* cases[] = {
        "",      "abc",    "５３",  "53,8", "0x10", "inf",  "nan",   "\t5",  "5\t",   "1.2.3", "+",
        "-",     "e5",     "1e5e",  "1 2",  "1e4999", "1e99999", "1e5000", "1e-5000", "--1", "+-1", "1e--2",
        "1,000", "1_000",  "5 .",   "١٢",  "1e2.5", " ",     "\n1", "1\u3000",
    };
    for (const char* c : cases) {
        const QString text = QString::fromUtf8(c);
        SCOPED_TRACE(c);
        try {
            StrToFloat(text);
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("'%1' は浮動小数点数ではありません").arg(text));
        }
    }
}

TEST(StrToFloat, ExponentDigitsAreReadOnlyBelow500)
{
    // 499 < 500, so one more digit is read: 4999 is beyond the range.
    EXPECT_THROW(StrToFloat(QStringLiteral("1e4999")), EConvertError);
    // A tiny mantissa brings a large exponent back into range.
    EXPECT_EQ(StrToFloat(QStringLiteral("0.0000000001e409")).Value(), 1e399L);
    // 500 stops the reading: the digit after it is left over.
    EXPECT_THROW(StrToFloat(QStringLiteral("0.0000000001e5000")), EConvertError);
    // Before the last 0 the exponent is 50, still below 500, so that digit is read and nothing is
    // left over.
    EXPECT_EQ(StrToFloat(QStringLiteral("1e-500")).Value(), 1e-500L);
}

TEST(StrToFloat, UsesTheUsersDecimalSeparator)
{
    SeparatorGuard comma(u',');
    EXPECT_EQ(StrToFloat(QStringLiteral("53,8")).Value(), 53.8L);
    EXPECT_EQ(StrToFloat(QStringLiteral(",")).Value(), 0);
    EXPECT_THROW(StrToFloat(QStringLiteral("53.8")), EConvertError);
}

TEST(StrToFloat, ValueIsFormedInExtendedPrecision)
{
    // 2^64 + 1 needs 65 bits: it rounds to 2^64 in extended, and the double
    // store of 2^53 + 1 needs the extended value to be exact first.
    EXPECT_EQ(StrToFloat(QStringLiteral("9007199254740993")).Value(), 9007199254740993.0L);
    // A value formed as a double and then widened would differ from 0.1L in its lowest bits.
    EXPECT_EQ(StrToFloat(QStringLiteral("0.1")).Value(), 0.1L);
}

TEST(StoreDouble, OverflowBeyondTheDoubleRangeAndSilentUnderflow)
{
    EXPECT_THROW(StoreDouble(StrToFloat(QStringLiteral("1e400"))), EOverflow);
    EXPECT_EQ(StoreDouble(StrToFloat(QStringLiteral("1.7976931348623157e308"))), DBL_MAX);
    // 1e-320 is a subnormal double and is kept; 1e-400 lies below the smallest of those and
    // becomes 0 without an exception.
    EXPECT_EQ(StoreDouble(StrToFloat(QStringLiteral("1e-320"))), 1e-320);
    EXPECT_EQ(StoreDouble(StrToFloat(QStringLiteral("1e-400"))), 0.0);
}

TEST(StrToFloat, LongTexts)
{
    const QString zeros(100000, u'0');
    EXPECT_EQ(StrToFloat(zeros + QStringLiteral("1.5")).Value(), 1.5L);
    // The 490 zeros put the 1 at the 491st decimal, so 1e-491 times 1e491 is 1. The exponent
    // passes because it is 49, below 500, when its last digit is read.
    EXPECT_EQ(StrToFloat(QStringLiteral("0.") + zeros.left(490) + QStringLiteral("1e491")).Value(), 1.0L);
    // The exponent's digits stop at 500 whatever the mantissa.
    EXPECT_THROW(StrToFloat(QStringLiteral("0.") + zeros + QStringLiteral("1e100000")), EConvertError);
}

struct Formatted {
    const char* format;
    long double value;
    const char* text;
};

TEST(Format, RoundsHalfAwayFromZeroOnFifteenDigits)
{
    // Values are rounded to fifteen significant digits before the half is judged: the double for
    // 0.15 is about 0.14999999999999999, which becomes 0.150000000000000 and then 0.2.
    // 43336.744999999 has only fourteen digits, stays below the half and gives 43336.74. A
    // negative value that rounds to zero loses its minus.
    const Formatted cases[] = {
        {"%0.1f", 0.25L, "0.3"},
        {"%0.1f", 0.15, "0.2"},  // the double nearest 0.15 lies below it
        {"%0.1f", 2.45, "2.5"},
        {"%0.1f", -2.45, "-2.5"},
        {"%0.1f", 0.05, "0.1"},
        {"%0.1f", 0.04, "0.0"},
        {"%0.1f", -0.04, "0.0"},
        // Far below half the last decimal, whatever the first digit.
        {"%0.1f", 0.006, "0.0"},
        {"%0.1f", -0.009, "0.0"},
        {"%0.2f", 0.0009, "0.00"},
        {"%0.0f", 0.06, "0"},
        {"%0.2f", 0.005, "0.01"},
        {"%0.1f", -0.0L, "0.0"},
        {"%0.1f", 0, "0.0"},
        {"%0.1f", 9.96, "10.0"},
        {"%0.1f", 99.95, "100.0"},
        {"%0.1f", 704.0309, "704.0"},
        {"%0.1f", 1e20L, "100000000000000000000.0"},
        {"%0.1f", 123456789012345678.0L, "123456789012346000.0"},
        {"%0.2f", 43336.744999999, "43336.74"},
        {"S=%0.2f", 43336.7449, "S=43336.74"},
        {"S=%0.2f", 47490.625, "S=47490.63"},
        {"%0.1f゜", 294.0248, "294.0゜"},
        {"%0.1f", 1e-300L, "0.0"},
        {"%0.0f", 2.5, "3"},
        {"%6.1f", 1.25, "   1.3"},
        {"100%%: %0.1f", 1, "100%: 1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        SCOPED_TRACE(double(c.value));
        EXPECT_EQ(Format(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.text));
    }
}

TEST(Format, WritesTheUsersDecimalSeparator)
{
    SeparatorGuard comma(u',');
    EXPECT_EQ(Format(QStringLiteral("S=%0.2f"), 1.5L), QStringLiteral("S=1,50"));
}

TEST(Format, RejectsFormatsWithoutOneFloatDirective)
{
    // These are directives of another type, none at all, two of them, and one that lacks its
    // closing letter.
    for (const char* f : {"%d", "no directive", "%0.1f %0.1f", "%s", "%0.1"})
        EXPECT_THROW(Format(QString::fromUtf8(f), 1), EConvertError) << f;
}

}  // namespace
