// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/extended.h"

// Checked calls this just for values that fail its range test, so whatever is not NaN here is an
// infinity.
void Extended::Raise(long double r)
{
    if (std::isnan(r))
        throw EInvalidOp();
    throw EOverflow();
}

Extended Sqrt(Extended x)
{
    // Negative zero is not less than zero, so it passes and its root is -0.
    if (x < Extended(0))
        throw EInvalidOp();
    return Extended::Checked(std::sqrt(x.Value()));
}

void LibrarySinCos(long double x, long double& sine, long double& cosine)
{
    sine = std::sin(x);
    cosine = std::cos(x);
}

Extended Sin(Extended x)
{
    Extended sine, cosine;
    SinCos(x, sine, cosine);
    return sine;
}

Extended Cos(Extended x)
{
    Extended sine, cosine;
    SinCos(x, sine, cosine);
    return cosine;
}

// Both arguments zero raise nothing, unlike the division y / x, because atan2 defines an angle
// there.
Extended ArcTan2(Extended y, Extended x) { return Extended::Checked(std::atan2(y.Value(), x.Value())); }

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    // The builtin reports overflow without the undefined behaviour of a plain signed sum:
    // 2147483647 + 1 returns true and throws.
    if (__builtin_add_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

std::int32_t CheckedSub(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_sub_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}

std::int32_t CheckedMul(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
    if (__builtin_mul_overflow(a, b, &r))
        throw EIntOverflow();
    return r;
}
