// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checked extended arithmetic.
//
// The program computes in the 80-bit extended format (long double on x86-64,
// 64-bit significand, rounding to nearest) and stores every result as a
// double. Instead of letting NaN or infinity flow on, every operation checks
// its result and raises the platform's error, the way an FPU with the
// invalid-operation, division-by-zero and overflow exceptions unmasked would:
//
//   0/0, sqrt(-1), ...          -> EInvalidOp
//   x/0 with x != 0             -> EZeroDivide
//   result beyond the range     -> EOverflow   (also when stored as a double)
//
// Underflow and inexact results pass silently. The checks are plain value
// tests on data the result depends on, so they hold under any optimisation
// level and under the sanitizers, unlike reading the FPU status flags.

#include "platform/errors.h"

#include <cmath>
#include <cstdint>

class Extended {
public:
    constexpr Extended() = default;
    constexpr Extended(long double value) : FValue(value) {}  // NOLINT: implicit by design

    constexpr long double Value() const { return FValue; }

    friend Extended operator+(Extended a, Extended b) { return Checked(a.FValue + b.FValue); }
    friend Extended operator-(Extended a, Extended b) { return Checked(a.FValue - b.FValue); }
    friend Extended operator*(Extended a, Extended b) { return Checked(a.FValue * b.FValue); }
    friend Extended operator/(Extended a, Extended b)
    {
        if (b.FValue == 0) {
            if (a.FValue == 0)
                throw EInvalidOp();
            throw EZeroDivide();
        }
        return Checked(a.FValue / b.FValue);
    }
    friend Extended operator-(Extended a) { return Extended(-a.FValue); }

    friend bool operator==(Extended a, Extended b) { return a.FValue == b.FValue; }
    friend auto operator<=>(Extended a, Extended b) { return a.FValue <=> b.FValue; }

    // Raises the platform's error for a NaN (invalid operation) or an
    // infinity (overflow) and passes every finite value through.
    static Extended Checked(long double r)
    {
        // One comparison on the common path: a NaN fails it too.
        if (!(std::fabs(r) <= kMax)) [[unlikely]]
            Raise(r);
        return Extended(r);
    }

private:
    static constexpr long double kMax = __LDBL_MAX__;
    [[noreturn]] static void Raise(long double r);

    long double FValue = 0;
};

// pi held in extended precision.
inline constexpr Extended Pi{3.1415926535897932385L};

// Rounds to double as a store does; a value beyond the double range raises
// EOverflow. Values too small for a double become denormals or zero.
inline double StoreDouble(Extended x)
{
    const double d = static_cast<double>(x.Value());
    if (std::isinf(d)) [[unlikely]]
        throw EOverflow();
    return d;
}

Extended Sqrt(Extended x);
// The C library's extended sine and cosine, for any angle.
void LibrarySinCos(long double x, long double& sine, long double& cosine);

// Both at once, as the FPU computes them together. The FPU's own instruction
// is many times faster than the C library and as exact for the angles the
// figures use; its reduction by a 66-bit pi loses digits as the angle grows,
// so angles beyond a few turns go to the library. Inline, so that the results
// stay in the FPU's registers.
inline void SinCos(Extended x, Extended& sine, Extended& cosine)
{
    long double s, c;
#if defined(__x86_64__) || defined(__i386__)
    constexpr long double kFpuTrigLimit = 16;
    if (std::fabs(x.Value()) < kFpuTrigLimit)
        asm("fsincos" : "=t"(c), "=u"(s) : "0"(x.Value()));
    else
        LibrarySinCos(x.Value(), s, c);
#else
    LibrarySinCos(x.Value(), s, c);
#endif
    sine = Extended::Checked(s);
    cosine = Extended::Checked(c);
}

Extended Sin(Extended x);
Extended Cos(Extended x);
Extended ArcTan2(Extended y, Extended x);

// The integer nearest to x, ties to the even neighbour. Beyond the signed
// 64-bit range (the FPU's own integer limit) EInvalidOp; beyond the signed
// 32-bit range ERangeError.
inline std::int32_t RoundToInt32(Extended x)
{
    long double r = x.Value();
#if defined(__x86_64__) || defined(__i386__)
    asm("frndint" : "+t"(r));  // the FPU's rounding: to nearest, ties to even
#else
    r = std::nearbyint(r);
#endif
    // 2^63: the first magnitude that no signed 64-bit integer holds.
    constexpr long double int64Limit = 9223372036854775808.0L;
    if (!(r >= -int64Limit && r < int64Limit)) [[unlikely]]
        throw EInvalidOp();
    if (r < -2147483648.0L || r > 2147483647.0L) [[unlikely]]
        throw ERangeError();
#if defined(__x86_64__) || defined(__i386__)
    // r is whole already: a plain store, where a cast would switch the FPU's
    // rounding mode to truncation and back around it.
    std::int32_t i;
    asm("fistpl %0" : "=m"(i) : "t"(r) : "st");
    return i;
#else
    return static_cast<std::int32_t>(r);
#endif
}

// Overflow-checked signed 32-bit arithmetic (EIntOverflow).
std::int32_t CheckedAdd(std::int32_t a, std::int32_t b);
std::int32_t CheckedSub(std::int32_t a, std::int32_t b);
std::int32_t CheckedMul(std::int32_t a, std::int32_t b);
