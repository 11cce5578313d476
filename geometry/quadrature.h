// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Integrals of smooth functions of one variable: a fixed Gauss-Legendre
// rule, and an integral from one point to any other built once on panels
// that adapt to the integrand, for curves that are read many times along
// their length.

#include <functional>
#include <utility>
#include <vector>

// Ten-point Gauss-Legendre on [a, b]: exact for polynomials of degree 19.
template <class F>
double GaussLegendre(const F& f, double a, double b)
{
    static constexpr std::pair<double, double> kNodes[] = {
        {0.1488743389816312108848260, 0.2955242247147528701738930},
        {0.4333953941292471907992659, 0.2692667193099963550912269},
        {0.6794095682990244062343274, 0.2190863625159820439955349},
        {0.8650633666889845107320967, 0.1494513491505805931457763},
        {0.9739065285171717200779640, 0.0666713443086881375935688},
    };
    const double mid = (a + b) / 2, half = (b - a) / 2;
    double sum = 0;
    for (const auto& [x, w] : kNodes)
        sum += w * (f(mid - half * x) + f(mid + half * x));
    return sum * half;
}

using TIntegrand = std::function<double(double)>;

// The integral of f from Origin to p, for any p of [a, b], or of the line
// when f is periodic with period b - a.
//
//   a  |--|--|----|--------|----|--|-| b     panels, narrow where f changes fast
//      0  S1 S2   S3       S4  ...     Sum   f summed from a to each panel's start
//
// Built once: each panel, from the ends given, is halved until the rule on it
// and on its two halves agree to the relative tolerance of the whole
// integral, spread over [a, b] by width, or to 1e-12 of the panel's own sum
// (the rounding of f itself), to at most 60 halvings and 100000 panels. At(p)
// then adds the sums of the panels below p and the rule from the last
// panel's start to p: one rule of ten points a reading.
//
// ASSUMPTION: f is finite on [a, b]. It is kept by value and read by At:
// an owner that is copied or moved keeps a working integral only when f
// holds values, not a pointer to the owner.
class TCumulativeIntegral {
public:
    TCumulativeIntegral() = default;
    // ends: a, any points where f needs the panels to start (a peak among
    // them), and b, ascending; origin: one of them.
    TCumulativeIntegral(TIntegrand f, const std::vector<double>& ends, double relativeTolerance, double origin);
    TCumulativeIntegral(TIntegrand f, double a, double b, double relativeTolerance)
        : TCumulativeIntegral(std::move(f), {a, b}, relativeTolerance, a)
    {
    }

    // From Origin to p, p in [a, b]. NaN for an integral never built.
    double At(double p) const;
    // With f periodic: whole periods from Origin, then the rest within half
    // a period of the middle of [a, b].
    double AtPeriodic(double p) const;
    // From a to b.
    double Whole() const;

    // The integral of g over [a, b] on the same panels: for a function that
    // changes fast where f does.
    double OnPanels(const TIntegrand& g) const;
    std::size_t Panels() const { return FStart.empty() ? 0 : FStart.size() - 1; }

private:
    double Sum(double periods, double p) const;

    TIntegrand FIntegrand;
    // Each panel's start, and b, with the integral from a to it.
    std::vector<double> FStart, FSum;
    double FAtOrigin = 0;
};
