#include "platform/extended.h"

Extended Sqrt(Extended x)
{
    if (x < Extended(0))
        throw EInvalidOp();
    return Extended::Checked(std::sqrt(x.Value()));
}

namespace {
// The FPU's own sine and cosine: many times faster than the C library's
// extended versions, and as exact for the angles the figures use. Their
// reduction by a 66-bit pi loses digits as the angle grows, so angles beyond a
// few turns go to the library.
constexpr long double kFpuTrigLimit = 16;

void FpuSinCos(long double x, long double& sine, long double& cosine)
{
#if defined(__x86_64__) || defined(__i386__)
    if (std::fabs(x) < kFpuTrigLimit) {
        asm("fsincos" : "=t"(cosine), "=u"(sine) : "0"(x));
        return;
    }
#endif
    sine = std::sin(x);
    cosine = std::cos(x);
}
}  // namespace

void SinCos(Extended x, Extended& sine, Extended& cosine)
{
    long double s, c;
    FpuSinCos(x.Value(), s, c);
    sine = Extended::Checked(s);
    cosine = Extended::Checked(c);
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

Extended ArcTan2(Extended y, Extended x) { return Extended::Checked(std::atan2(y.Value(), x.Value())); }

std::int32_t CheckedAdd(std::int32_t a, std::int32_t b)
{
    std::int32_t r;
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
