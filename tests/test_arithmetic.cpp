// SPDX-License-Identifier: GPL-3.0-or-later
// Checked extended arithmetic: the platform's floating-point and integer
// errors instead of NaN, infinity or wrap-around.

#include "platform/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <iomanip>

namespace {

// Pins down which operations throw, which round silently, and how values are narrowed to double
// and to 32-bit integers. Extended operators check their results as they are made, while
// StoreDouble and RoundToInt32 check against the narrower target. A value can therefore be valid
// as an intermediate and still fail when stored. The expected values count on a long double with a
// 64-bit mantissa and a range near 1e4932.
TEST(Extended, FaultsRaiseTheirErrors)
{
    const Extended zero = 0.0L, one = 1.0L, big = 1e4900L;
    EXPECT_THROW(zero / zero, EInvalidOp);
    EXPECT_THROW(one / zero, EZeroDivide);
    EXPECT_THROW(-one / zero, EZeroDivide);
    EXPECT_THROW(big * big, EOverflow);
    EXPECT_THROW(Sqrt(-one), EInvalidOp);
    // The doubled value is an ordinary extended number; the overflow arises when it is stored as a
    // double.
    EXPECT_THROW(StoreDouble(Extended(DBL_MAX) * 2), EOverflow);
    EXPECT_THROW(Extended::Checked(NAN), EInvalidOp);
}

TEST(Extended, UnderflowAndInexactPassSilently)
{
    // The product 1e-600 still exists as an extended number and becomes 0 on the way to double,
    // without an error.
    EXPECT_EQ(StoreDouble(Extended(1e-300) * 1e-300), 0.0);
    EXPECT_EQ(StoreDouble(Extended(1) / 3), 1.0 / 3);
    EXPECT_EQ(Sqrt(Extended(0)).Value(), 0);
}

TEST(Extended, IntermediatesKeepTheExtendedRange)
{
    // 1e300 * 1e300 / 1e300 fits an extended intermediate, not a double one.
    EXPECT_EQ(StoreDouble(Extended(1e300) * 1e300 / 1e300), 1e300);
    // Values just above the largest double that round down to it store fine.
    EXPECT_EQ(StoreDouble(Extended(DBL_MAX) + Extended(DBL_MAX) * 1e-17L), DBL_MAX);
}

struct Rounded {
    long double value;
    std::int32_t expected;
};

TEST(RoundToInt32, TiesGoToTheEvenNeighbour)
{
    // 2.5 goes to 2 and 3.5 to 4. At the limits, 2147483647.4 rounds down to INT_MAX, and the tie
    // -2147483648.5 goes to the even INT_MIN, so the range is judged after rounding.
    const Rounded cases[] = {{2.5L, 2},   {3.5L, 4},     {-2.5L, -2},       {-3.5L, -4}, {0.5L, 0},
                             {1.5L, 2},   {2.4999L, 2},  {-0.5L, 0},        {2.5001L, 3}, {-2.6L, -3},
                             {2147483647.4L, INT_MAX},   {-2147483648.5L, INT_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt32(c.value), c.expected) << double(c.value);
}

// What the FPU's 64-bit integer store takes, from -2^63 to 2^63 - 1, is a
// range error beyond 32 bits; anything further an invalid operation.
TEST(RoundToInt32, RangeCheckThenInvalidOperationBeyond64Bits)
{
    enum Raises { Range, Invalid };
    // 2147483647.5 is a tie whose even neighbour, 2147483648, is one above INT_MAX. The values
    // around 2^63 need long double literals, because a double cannot tell 2^63 - 1 from 2^63.
    const struct {
        long double value;
        Raises raises;
    } cases[] = {
        {2147483647.5L, Range},
        {-2147483648.6L, Range},
        {1e18L, Range},
        {9223372036854775807.0L, Range},   // 2^63 - 1
        {-9223372036854775808.0L, Range},  // -2^63
        {9223372036854775808.0L, Invalid},  // 2^63
        {-9223372036854775809.0L, Invalid},
        {9.3e18L, Invalid},
        {-9.3e18L, Invalid},
        {NAN, Invalid},
    };
    for (const auto& c : cases) {
        // With the default six digits, the neighbours of 2^63 would look alike in a failure
        // message.
        SCOPED_TRACE(testing::Message() << std::setprecision(21) << c.value);
        if (c.raises == Range)
            EXPECT_THROW(RoundToInt32(c.value), ERangeError);
        else
            EXPECT_THROW(RoundToInt32(c.value), EInvalidOp);
    }
}

TEST(CheckedInt32, OverflowRaises)
{
    EXPECT_EQ(CheckedAdd(INT_MAX - 1, 1), INT_MAX);
    EXPECT_THROW(CheckedAdd(INT_MAX, 1), EIntOverflow);
    EXPECT_THROW(CheckedSub(INT_MIN, 1), EIntOverflow);
    // The product is 2^32, whose low 32 bits are 0, so a wrapped result would pass for a plain
    // zero.
    EXPECT_THROW(CheckedMul(65536, 65536), EIntOverflow);
    EXPECT_EQ(CheckedSub(-5, 3), -8);
}

TEST(Errors, CarryTheirMessages)
{
    EXPECT_EQ(EInvalidOp().Message(), QStringLiteral("不正な浮動小数点数演算命令"));
    EXPECT_EQ(EZeroDivide().Message(), QStringLiteral("0 による浮動小数点数除算"));
    EXPECT_EQ(EOverflow().Message(), QStringLiteral("浮動小数点数のオーバーフロー"));
    EXPECT_EQ(ERangeError().Message(), QStringLiteral("範囲チェックエラー"));
    EXPECT_EQ(EIntOverflow().Message(), QStringLiteral("整数のオーバーフロー"));
    EXPECT_EQ(EFCreateError(QStringLiteral("Shiryou.bmp")).Message(),
              QStringLiteral("ファイル Shiryou.bmp を作成できません"));
    // The quoted text itself contains %1 and must come out unchanged, not be taken for a
    // placeholder.
    EXPECT_EQ(EConvertError::NotAFloat(QStringLiteral("%1x")).Message(),
              QStringLiteral("'%1x' は浮動小数点数ではありません"));
}

}  // namespace

namespace {

TEST(Trigonometry, AgreesWithTheLibraryAndCoversHugeAngles)
{
    // These angles lie below 2^63, about 9.22e18, the limit of the FPU's sine and cosine
    // instructions. Results may differ from the library in the last bits, hence the tolerance.
    for (long double x : {0.0L, 0.5L, -1.5707963267948966193L, 3.0L, 6.283185307179586L, -4.2L, 1e6L, 1e18L}) {
        EXPECT_NEAR(double(Sin(x).Value()), double(std::sin(x)), 1e-15) << double(x);
        EXPECT_NEAR(double(Cos(x).Value()), double(std::cos(x)), 1e-15) << double(x);
    }
    // Beyond what the FPU's instructions take.
    for (long double x : {1e19L, -1e300L}) {
        // Here the result must equal the library's exactly, with no tolerance.
        EXPECT_EQ(Sin(x).Value(), std::sin(x)) << double(x);
        EXPECT_EQ(Cos(x).Value(), std::cos(x)) << double(x);
    }
    EXPECT_EQ(Sin(0.0L).Value(), 0);
    EXPECT_EQ(Cos(0.0L).Value(), 1);
}

}  // namespace
